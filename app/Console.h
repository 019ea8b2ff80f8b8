#pragma once
// The program without a window (pressark --play): a view that keeps the fields the engine
// reads and writes, shows the progress on standard error when that is a terminal, and
// dialogs that print their messages there.

#include <map>
#include <string>

#include "Platform.h"
#include "View.h"

class ConsoleView : public view::View {
  public:
    // stopHotkey: the settings' stop hotkey, the only one a run without a window listens to.
    explicit ConsoleView(std::uint16_t stopHotkey) : stopHotkey_(stopHotkey) {}

    std::string fieldText(view::Field field) override { return fields_[field]; }
    void setFieldText(view::Field field, const std::string& text) override {
        fields_[field] = text;
    }
    std::string clickTypeText() override { return {}; }
    void setClickTypeIndex(int) override {}
    std::uint16_t hotkeyValue(view::HotkeyField field) override {
        return field == view::HotkeyField::Stop ? stopHotkey_ : 0;
    }
    void setHotkeyValue(view::HotkeyField, std::uint16_t) override {}
    bool minimizeOnStartChecked() override { return false; }
    void setMinimizeOnStartChecked(bool) override {}
    void setVersionText(const std::string&) override {}
    void setProgressText(const std::string& text) override;
    void setCommandEnabled(view::Command, bool) override {}
    void setCaptureButton(const std::string&, view::Colour) override {}
    void showSelection(int) override {}
    void followListEnd() override {}
    void pauseListRedraw() override {}
    void resumeListRedraw() override {}
    bool holdRepaints(bool) override { return false; }
    bool isVisible() override { return false; }
    void hide() override {}
    void showAndRaise() override {}
    void minimizeApplication() override {}
    view::Point position() override { return {}; }
    void moveTo(view::Point) override {}
    void centre() override {}
    void close() override {}

    // Ends the progress line, if one was shown.
    void finish();

  private:
    std::map<view::Field, std::string> fields_{{view::Field::Repeats, "1"}};
    std::uint16_t stopHotkey_;
    bool progressShown_ = false;
};

// Messages on standard error, one line each; no file dialogs.
class ConsoleDialogs : public platform::Dialogs {
  public:
    void messageBox(const std::string& text, platform::BoxKind kind) override;
    void failureReport(const std::string& title, const std::string& text) override;
    bool executeOpen(platform::FileDialogState&) override { return false; }
    bool executeSave(platform::FileDialogState&) override { return false; }
};
