#pragma once
// The program's window on Windows: standard controls at the layout's places (pixels at 96 DPI,
// scaled to the monitor's DPI), showing the core in each of its view roles and running the
// core's commands for its buttons and its tray menu.

#include <windows.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Pressark.h"
#include "core/view/Layout.h"
#include "core/view/View.h"
#include "platform/win32/Win32Platform.h"

namespace pressark::win32 {

class MainWindow : public view::EntryForm,
                   public view::ListDisplay,
                   public view::RunDisplay,
                   public view::WindowFrame,
                   public view::CaptureButton,
                   public view::SettingsPanel,
                   private clicklist::ClickListObserver {
  public:
    // program: what the window shows and runs its commands on, attached to the window's views
    // by the program's entry (views()).
    MainWindow(Pressark& program, platform::win32::Win32Platform& system);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    static constexpr const wchar_t* kClassName = L"PressarkMain";
    // Sent by a second start of the program: the window comes back as Restore brings it.
    static UINT raiseMessage() { return RegisterWindowMessageW(L"Ombrix.Pressark.Raise"); }

    HWND handle() const { return hwnd_; }
    Pressark& core() { return core_; }
    // The window's roles, for the program to attach.
    view::Views views();
    // Shows the window for the first time.
    void show();

    // view::EntryForm
    std::string fieldText(view::Field field) override;
    void setFieldText(view::Field field, const std::string& text) override;
    std::string clickTypeText() override;
    void setClickTypeIndex(int index) override;
    bool isChecked(view::Check check) override;
    void setChecked(view::Check check, bool checked) override;
    void setCommandEnabled(view::EntryCommand command, bool enabled) override;
    // view::ListDisplay
    void showSelection(int row) override;
    void followListEnd() override;
    void pauseListRedraw() override;
    void resumeListRedraw() override;
    // view::RunDisplay
    void setProgressText(const std::string& text) override;
    bool holdRepaints(bool held) override;
    void minimizeForRun() override;
    void showAfterStop() override;
    // view::WindowFrame
    bool isVisible() override;
    void hide() override;
    void showAndRaise() override;
    view::Point position() override;
    void moveTo(view::Point topLeft) override;
    void centre() override;
    void close() override;
    // view::CaptureButton
    void showCaptureButton(const std::string& caption, view::Colour colour) override;
    // view::SettingsPanel
    platform::HotkeyCombo hotkeyValue(view::HotkeyField field) override;
    void setHotkeyValue(view::HotkeyField field, platform::HotkeyCombo value) override;
    bool minimizeOnStartChecked() override;
    void setMinimizeOnStartChecked(bool checked) override;
    void setVersionText(const std::string& text) override;

  private:
    struct Placed {
        HWND hwnd;
        RECT logical;  // at 96 DPI, in the window's client area
        bool sizeToText;
    };
    // The tray menu's items; a control's id is its layout id's (idOf).
    enum TrayItem { kRestore = 900, kExit };
    static int idOf(view::ControlId id) { return 100 + static_cast<int>(id); }

    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // A control at a place of the layout (pixels at 96 DPI in the client area).
    HWND add(const wchar_t* cls, const std::string& text, DWORD style, POINT at, int w, int h,
             int id = 0, bool sizeToText = false, bool bold = false);
    void buildLayout();
    // One control of the layout table, in its place.
    void create(const view::Control& control);
    void applyDpi(UINT dpi);
    void keepClearOfCaptions();
    int scaled(int v) const { return MulDiv(v, static_cast<int>(dpi_), 96); }
    void command(int id, int code);
    void drawCaptureButton(const DRAWITEMSTRUCT& item);
    void paintBanner(HDC dc);
    void listNotice(NMHDR* header, LRESULT& result);
    // Kept at creation: under Wine, GetDlgItem asks the server for the window's children at
    // every call, and a run's entry looks up a dozen controls.
    HWND control(view::ControlId id) const { return controls_[static_cast<std::size_t>(id)]; }
    HWND editOf(view::Field field) const;
    void showProgress(const std::wstring& text);
    HWND hotkeyOf(view::HotkeyField field) const;
    // Tray
    void addTrayIcon();
    void removeTrayIcon();
    void trayMenu();
    // ClickListObserver: the list shows the core's rows without a copy of its own.
    void rowsAppended(int first, int count) override;
    void rowChanged(int row) override;
    void rowRemoved(int row) override;
    void allRemoved() override;
    void refreshCount();
    void showHeld();
    void showHeldSoon();
    void showHeldNow();

    platform::win32::Win32Platform& system_;
    HWND hwnd_ = nullptr;
    Pressark& core_;
    bool built_ = false;  // messages are handled once the controls are being made
    std::vector<Placed> placed_;
    std::array<HWND, view::kControls.size() + 1> controls_{};  // by ControlId; Window's unused
    std::vector<HWND> boldControls_;
    UINT dpi_ = 96;
    HFONT font_ = nullptr, boldFont_ = nullptr;
    HFONT progressFont_ = nullptr;  // a smaller bold font, while the progress needs it
    HBITMAP banner_ = nullptr;
    HICON icon_ = nullptr, smallIcon_ = nullptr;
    HBRUSH white_ = nullptr;
    COLORREF captureColour_ = RGB(0, 0, 255);
    UINT taskbarCreated_ = 0;
    bool trayAdded_ = false;
    bool minimizingForRun_ = false;
    bool showingSelection_ = false;
    int shownRow_ = -1;       // the row the control shows selected
    bool focusOwed_ = false;  // shownRow_ is selected but has not taken the focus (showSelection)
    int redrawPauses_ = 0;
    // While repaints are held (a run's entry before its click), what the view is told waits
    // here and reaches the controls when the hold ends (showHeld); the fields read from here.
    bool repaintsHeld_ = false;
    static constexpr std::int64_t kFrameMicros = 25'000;
    static constexpr UINT kLastFrameMs = 200;  // the run's last entry, shown after it ended
    static constexpr UINT_PTR kFrameTimer = 1;
    // On the performance counter: Windows' tick count moves in 15.6 ms steps.
    std::int64_t lastFrameMicros_ = 0;
    bool frameTimerSet_ = false;
    struct Held {
        bool selection = false;
        std::array<std::optional<std::string>, 8> fields;  // by view::Field
        std::array<std::optional<bool>, 2> checks;         // by view::Check
        std::optional<int> clickType;
        std::array<std::optional<bool>, 4> enabled;  // by view::EntryCommand
        std::optional<std::string> progress;
    } held_;
};

}  // namespace pressark::win32
