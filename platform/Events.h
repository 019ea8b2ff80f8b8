#pragma once
// Events the platform posts into the Qt event loop, so they reach the program wherever it
// is taking messages: the main loop, a playback run's pumps, or a modal box.

#include <QEvent>

namespace platform {

inline constexpr QEvent::Type HotkeyEventType = static_cast<QEvent::Type>(QEvent::User + 1);
inline constexpr QEvent::Type CancelJournalEventType = static_cast<QEvent::Type>(QEvent::User + 2);

// A press of a registered hotkey; posted to the window it was registered for.
class HotkeyEvent : public QEvent {
  public:
    explicit HotkeyEvent(int id) : QEvent(HotkeyEventType), id_(id) {}
    int id() const { return id_; }

  private:
    int id_;
};

// The input hook was lost without our asking; posted to the application object.
class CancelJournalEvent : public QEvent {
  public:
    CancelJournalEvent() : QEvent(CancelJournalEventType) {}
};

}  // namespace platform
