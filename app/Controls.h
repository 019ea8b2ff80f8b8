#pragma once
// The window built from the layout table (core/view/Layout.h): its fixed size, title and
// background, and one control for each row of the table, placed, named for screen
// readers and keyboard users, in the table's Tab order, running its command on the program.

#include <QWidget>
#include <array>
#include <cstddef>

#include "core/Pressark.h"
#include "core/view/Layout.h"

namespace pressark::app {

class Controls {
  public:
    // Builds them into window, which must not have been shown.
    Controls(QWidget& window, Pressark& program);

    // The control of the table's row with this id, as the class it was built as (the window
    // for ControlId::Window); null if it is not of that class.
    template <class W = QWidget>
    W* get(view::ControlId id) const {
        if (id == view::ControlId::Window) return qobject_cast<W*>(&window_);
        return qobject_cast<W*>(widgets_[rowOf(id)]);
    }

  private:
    static std::size_t rowOf(view::ControlId id) {
        return static_cast<std::size_t>(&view::control(id) - view::kControls.data());
    }
    void build(Pressark& program);
    void nameFields();
    void keepFieldsClearOfCaptions();

    QWidget& window_;
    std::array<QWidget*, view::kControls.size()> widgets_{};  // by the table's rows
};

}  // namespace pressark::app
