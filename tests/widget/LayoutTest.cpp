// The window's controls against the layout table (core/view/Layout.h): each one exists under
// its name, where the table puts it, with its caption, state, accessible name, Tab order and
// command; and the looks the table does not describe: fonts, captions that fit, the list.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/settings/Settings.h"
#include "core/view/Layout.h"
#include "tests/widget/MainWindowFixture.h"

using view::ControlId;
using view::ControlKind;

namespace {

QString captionOf(QWidget* w) {
    if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
    if (auto* c = qobject_cast<QCheckBox*>(w)) return c->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

// A caption as it reads on screen: without the mark of its Alt letter.
QString shownText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

QRect rectOf(const view::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

TEST_F(MainWindowTest, ControlsStandWhereTheTableSays) {
    auto& m = open();
    EXPECT_EQ(m.size(), QSize(view::kWindowWidth, view::kWindowHeight));
    EXPECT_EQ(m.windowTitle(), "Ombrix Pressark");
    // The desktop's window colour, filled in.
    EXPECT_TRUE(m.autoFillBackground());
    EXPECT_EQ(m.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    EXPECT_FALSE(m.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(m.windowFlags() & Qt::WindowMinimizeButtonHint);

    for (const view::Control& c : view::kControls) {
        SCOPED_TRACE(c.name);
        // Found by name, as accessibility tools and the tests of the real window find it.
        QWidget* w = m.findChild<QWidget*>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w, m.widget(c.id));
        EXPECT_EQ(w->parentWidget(), m.widget(c.parent));
        EXPECT_EQ(w->isEnabled(), c.enabledAtStart);
        EXPECT_EQ(w->font().bold(), c.bold);
        EXPECT_EQ(w->isHidden(), c.kind == ControlKind::Hint) << "only the hint waits to be shown";
        if (c.id == ControlId::Version) {  // the program's version follows
            EXPECT_EQ(captionOf(w).toStdString(),
                      std::string(c.caption) + " " + fake.programVersion());
        } else if (c.kind !=
                   ControlKind::HotkeyField) {  // these show the settings' hotkeys at once
            // With its Alt letter's mark.
            EXPECT_EQ(captionOf(w).toStdString(), view::withMnemonic(c.id, c.caption));
        }

        const QRect designed = rectOf(c.place);
        switch (c.kind) {
            case ControlKind::Caption:
                if (c.place.width != 0) {
                    EXPECT_EQ(w->geometry(), designed);
                } else {  // sized to its text from the designed corner
                    EXPECT_EQ(w->pos(), designed.topLeft());
                    EXPECT_GE(w->width(), QFontMetrics(w->font()).horizontalAdvance(c.caption))
                        << "clipped";
                }
                break;
            case ControlKind::CheckBox: {
                // Widened towards its text where the font needs it, within its group.
                const int room = w->parentWidget()->width() - designed.x();
                EXPECT_EQ(w->geometry(),
                          QRect(designed.topLeft(),
                                QSize(std::clamp(w->sizeHint().width(), designed.width(), room),
                                      designed.height())));
                break;
            }
            case ControlKind::Field:
            case ControlKind::DropDown:
            case ControlKind::HotkeyField:
                // Its left edge may move clear of the captions (checked below), nothing else.
                EXPECT_EQ(w->y(), designed.y());
                EXPECT_EQ(w->height(), designed.height());
                EXPECT_EQ(w->geometry().right(), designed.right());
                break;
            default:
                EXPECT_EQ(w->geometry(), designed);
        }
    }

    // Fields designed with one left edge share one: the design's, or as far right as the widest
    // of their captions needs (4 pixels after it), never further.
    std::map<std::pair<ControlId, int>, int> captionsEnd;
    const auto column = [](ControlId field) {
        return std::pair(view::control(field).parent, view::control(field).place.x);
    };
    for (const view::Control& c : view::kControls)
        if (c.labels != ControlId::Window) {
            const QRect caption = m.widget(c.id)->geometry();
            int& end = captionsEnd[column(c.labels)];
            end = std::max(end, caption.x() + caption.width());
        }
    ASSERT_FALSE(captionsEnd.empty());
    for (const view::Control& c : view::kControls)
        if (c.labels != ControlId::Window) {
            const int designedLeft = view::control(c.labels).place.x;
            EXPECT_EQ(m.widget(c.labels)->x(),
                      std::max(designedLeft, captionsEnd[column(c.labels)] + 4))
                << view::control(c.labels).name;
        }
}

TEST_F(MainWindowTest, CaptionsNameTheirFields) {
    auto& m = open();
    for (const view::Control& c : view::kControls) {
        if (!c.accessibleName) continue;
        SCOPED_TRACE(c.name);
        QWidget* named = m.widget(c.id);
        if (c.labels != ControlId::Window) {
            named = m.widget(c.labels);
            EXPECT_EQ(m.widget<QLabel>(c.id)->buddy(), named);
        }
        EXPECT_EQ(named->accessibleName(), c.accessibleName);
    }

    // Whatever the table says: every field of the window has a name and a caption, left of it
    // on the same row.
    std::vector<QWidget*> fields;
    for (QWidget* w : m.findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) fields.push_back(w);
    const auto isField = [](const view::Control& c) {
        return c.kind == ControlKind::Field || c.kind == ControlKind::DropDown ||
               c.kind == ControlKind::HotkeyField;
    };
    EXPECT_EQ(fields.size(),
              std::size_t(std::count_if(view::kControls.begin(), view::kControls.end(), isField)))
        << "a field the table does not know";
    const auto labels = m.findChildren<QLabel*>();
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_FALSE(field->accessibleName().isEmpty());
        const auto caption = std::find_if(labels.begin(), labels.end(),
                                          [&](QLabel* l) { return l->buddy() == field; });
        ASSERT_NE(caption, labels.end());
        EXPECT_LT((*caption)->x(), field->x());
        EXPECT_LT(std::abs((*caption)->geometry().center().y() - field->geometry().center().y()),
                  6);
    }
}

// Tab visits the table's controls in its order and no others; the inner parts of compound
// widgets in between are not controls of their own.
TEST_F(MainWindowTest, TabVisitsTheTablesOrder) {
    auto& m = open();
    std::map<QWidget*, const view::Control*> rows;
    for (const view::Control& c : view::kControls) rows[m.widget(c.id)] = &c;
    std::vector<const view::Control*> visited;
    QWidget* const first = m.widget(view::tabOrder().front()->id);
    QWidget* w = first;
    do {
        if (rows.count(w) && (w->focusPolicy() & Qt::TabFocus)) visited.push_back(rows[w]);
        w = w->nextInFocusChain();
    } while (w != first);
    const auto order = view::tabOrder();
    ASSERT_EQ(visited.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(visited[i], order[i]) << i;
}

// Every control the table gives a command runs it, once, when used: clicked, and for the buttons
// Space, Return or the keypad's Enter while focused, as in any dialog.
TEST_F(MainWindowTest, EachControlRunsItsCommandOnce) {
    auto& m = open();
    clicklist::ClickList& list = core().clickList();
    const auto count = [&](const char* line) {
        const auto lines = fake.log;
        return std::count(lines.begin(), lines.end(), line);
    };
    int before = 0;
    struct Case {
        std::function<void()> prepare;
        std::function<void()> check;
    };
    const std::map<Command, Case> cases{
        {Command::AddEntry,
         {[&] { before = list.count(); }, [&] { EXPECT_EQ(list.count(), before + 1); }}},
        {Command::UpdateEntry,
         {[&] {
              list.selectRow(0);
              m.xField->setText("7");
          },
          [&] { EXPECT_EQ(list.text(0, clicklist::Column::X), "7"); }}},
        {Command::ApplyHotkeys,
         {[&] { fake.clearLog(); }, [&] { EXPECT_EQ(fake.logOf({"bind"}).size(), 3u); }}},
        {Command::LoadList,
         {[&] { fake.clearLog(); }, [&] { EXPECT_EQ(count("open dialog"), 1); }}},
        {Command::SaveList,
         {[&] { fake.clearLog(); }, [&] { EXPECT_EQ(count("save dialog"), 1); }}},
        {Command::StartPlayback,
         {[&] {
              list.selectRow(-1);
              m.repeatsField->setText("1");
              fake.clearLog();
          },
          [&] { EXPECT_EQ(fake.logOf({"press left"}).size(), std::size_t(list.count())); }}},
        {Command::MoveEntryUp,
         {[&] { list.selectRow(2); }, [&] { EXPECT_EQ(list.selectedRow(), 1); }}},
        {Command::MoveEntryDown,
         {[&] { list.selectRow(0); }, [&] { EXPECT_EQ(list.selectedRow(), 1); }}},
        {Command::DeleteEntry,
         {[&] {
              list.selectRow(0);
              before = list.count();
          },
          [&] { EXPECT_EQ(list.count(), before - 1); }}},
        {Command::ClearList, {[] {}, [&] { EXPECT_EQ(list.count(), 0); }}},
        {Command::MinimizeOnStartChanged,
         {[&] { ASSERT_FALSE(core().settings().minimizeOnStart); },
          [&] { EXPECT_TRUE(core().settings().minimizeOnStart); }}},
        {Command::ToggleCapture,
         {[] {}, [&] { EXPECT_TRUE(core().recorder().capturing()) << "started, not stopped"; }}},
    };

    const std::pair<const char*, Qt::Key> keys[] = {
        {"clicked", Qt::Key_unknown},
        {"Space", Qt::Key_Space},
        {"Return", Qt::Key_Return},
        {"Enter", Qt::Key_Enter},
    };
    for (const auto& [how, key] : keys) {
        SCOPED_TRACE(how);
        list.deleteAll();  // the last round cleared the list
        for (const char* x : {"1", "2", "3"}) add(x, "1", "Single left click", "0");
        std::size_t run = 0;
        for (const view::Control& c : view::kControls) {
            if (!c.command) continue;
            // A key on the check box is no command: Space toggles it, as a click does.
            if (key != Qt::Key_unknown && c.kind == ControlKind::CheckBox) continue;
            SCOPED_TRACE(c.name);
            const auto it = cases.find(*c.command);
            ASSERT_NE(it, cases.end()) << "no case for this command";
            it->second.prepare();
            auto* control = m.widget<QAbstractButton>(c.id);
            ASSERT_TRUE(control->isEnabled());
            if (key == Qt::Key_unknown) {
                control->click();  // a click, or the check box's change
            } else {
                control->setFocus();
                QTest::keyClick(control, key,
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            }
            settle();
            it->second.check();
            ++run;
            // The capture button started one: stopped as the button stops it, for the next round.
            if (c.command == Command::ToggleCapture) core().run(Command::ToggleCapture);
        }
        EXPECT_EQ(run, key == Qt::Key_unknown ? cases.size() : cases.size() - 1);
    }
}

// Where the system has no global hotkeys, the hint appears in the table's place.
TEST_F(MainWindowTest, HotkeyHintShowsWhenAsked) {
    auto& m = open();
    m.show();
    m.showHotkeyHint("Use the commands", "The whole story");
    EXPECT_TRUE(m.hotkeyHint->isVisible());
    EXPECT_EQ(m.hotkeyHint->text(), "Use the commands");
    EXPECT_EQ(m.hotkeyHint->toolTip(), "The whole story");
    EXPECT_EQ(m.hotkeyHint->geometry(), rectOf(view::control(ControlId::HotkeyHint).place));
}

// The hint wraps to its place; an option is never split at its hyphens, at any width the
// fonts of a system may leave it.
TEST_F(MainWindowTest, HotkeyHintKeepsEachOptionWhole) {
    auto& m = open();
    m.showHotkeyHint("Wayland: bind keys to pressark --start, --stop, --capture", "");
    for (int width = 30; width <= 240; width += 2) {
        // As a word-wrapped label lays it out: at word boundaries only.
        QTextDocument doc;
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WordWrap);
        doc.setDefaultTextOption(wrap);
        doc.setDefaultFont(m.hotkeyHint->font());
        doc.setPlainText(m.hotkeyHint->text());
        doc.setTextWidth(width);
        doc.size();  // lays the text out
        QStringList lines;
        for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next())
            for (int i = 0; i < b.layout()->lineCount(); ++i) {
                const QTextLine line = b.layout()->lineAt(i);
                lines << b.text()
                             .mid(line.textStart(), line.textLength())
                             .remove(QChar(0x2060))  // the joiners show nothing
                             .trimmed();
            }
        EXPECT_EQ(lines.join(' '), "Wayland: bind keys to pressark --start, --stop, --capture");
        for (const char* option : {"--start,", "--stop,", "--capture"})
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const QString& l) { return l.contains(option); }))
                << option << " split at width " << width << ": " << lines.join(" | ").toStdString();
    }
}

// Run again by ScaleFactors below with QT_SCALE_FACTOR set: a caption that fits at 1 may not
// at 1.5 where the system's font metrics round otherwise.
TEST_F(MainWindowTest, NoCaptionIsClippedOrTouching) {
    auto& m = open();
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        EXPECT_DOUBLE_EQ(m.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    for (QPushButton* b : m.findChildren<QPushButton*>()) {
        const int need = QFontMetrics(b->font()).horizontalAdvance(shownText(b->text())) + 8;
        EXPECT_LE(need, b->width()) << b->text().toStdString();
    }
    for (QCheckBox* box : m.findChildren<QCheckBox*>()) {
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        const QRect textRect = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(shownText(box->text())),
                  textRect.width())
            << box->text().toStdString();
    }
    // The progress shows its whole text, up to the largest counts, never a cut that reads as
    // another number; a text too wide for the table's font would take a smaller one, and a
    // short one takes the table's font again.
    {
        QLabel* label = m.progressLabel;
        const QFont designed = label->font();
        for (const char* progress :
             {"0/0", "44/100000", "12/2147483647", "2147483647/2147483647"}) {
            m.setProgressText(progress);
            EXPECT_EQ(label->text().toStdString(), progress);
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()),
                      label->contentsRect().width())
                << progress;
            EXPECT_GE(label->font().pixelSize(), view::kSmallestFittedFont) << progress;
        }
        m.setProgressText("3/10");
        EXPECT_EQ(label->font(), designed);
    }
    // Every click type's name stands whole in its column, as the list's cells lay it out.
    {
        for (const char* type : clicklist::kClickTypes) add("1", "2", type, "3");
        const QAbstractItemModel* model = m.clickList->model();
        QStyleOptionViewItem option;
        option.initFrom(m.clickList->viewport());
        option.font = m.clickList->font();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex cell = model->index(row, int(clicklist::Column::Type) + 1);
            const int need = m.clickList->itemDelegate()->sizeHint(option, cell).width();
            EXPECT_LE(need, m.clickList->visualRect(cell).width())
                << cell.data().toString().toStdString();
        }
    }
    // A caption at its natural width keeps clear of every other control in its group.
    auto* configGroup = m.widget<QGroupBox>(ControlId::ConfigGroup);
    auto* runGroup = m.widget<QGroupBox>(ControlId::RunGroup);
    auto* listGroup = m.widget<QGroupBox>(ControlId::ListGroup);
    for (QGroupBox* group : {configGroup, runGroup, listGroup})
        for (QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            const QRect clearance = label->geometry().adjusted(0, 0, 3, 0);
            for (QWidget* other : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (other == label) continue;
                EXPECT_FALSE(clearance.intersects(other->geometry()))
                    << label->text().toStdString() << " touches "
                    << other->metaObject()->className() << " at " << other->x() << ","
                    << other->y();
            }
        }
    // Every control lies inside its parent.
    for (QWidget* parent : {static_cast<QWidget*>(&m), static_cast<QWidget*>(configGroup),
                            static_cast<QWidget*>(runGroup), static_cast<QWidget*>(listGroup)})
        for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(parent->rect().contains(c->geometry()))
                << c->metaObject()->className() << " at " << c->x() << "," << c->y();
}

TEST_F(MainWindowTest, InitialStateAndLooks) {
    auto& m = open();
    EXPECT_FALSE(m.minimizeOnStartCheck->isChecked());
    EXPECT_EQ(m.clickTypeField->count(), 6);
    EXPECT_EQ(m.clickTypeField->itemText(3), "Double right click");
    EXPECT_EQ(m.clickTypeField->itemText(5), "Double middle click");
    EXPECT_FALSE(m.atPointerCheck->isChecked());
    EXPECT_FALSE(m.untilStoppedCheck->isChecked());
    EXPECT_EQ(m.holdField->text(), "10");
    EXPECT_EQ(m.captureButton->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
    // Reached with Tab, not taken by a click.
    EXPECT_EQ(m.captureButton->focusPolicy(), Qt::TabFocus);
    for (QPushButton* b : m.findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
    EXPECT_EQ(m.font().pixelSize(), 11);
    EXPECT_EQ(m.clickList->model()->rowCount(), 0);

    // The list's columns.
    const QAbstractItemModel* model = m.clickList->model();
    ASSERT_EQ(model->columnCount(), int(view::kListColumns.size()));
    for (int c = 0; c < model->columnCount(); ++c) {
        const view::ListColumn& column = view::kListColumns[std::size_t(c)];
        EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), column.header);
        EXPECT_EQ(m.clickList->columnWidth(c), column.width);
        const int alignment = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
        EXPECT_EQ((alignment & Qt::AlignHCenter) != 0, column.centred) << column.header;
    }
    EXPECT_EQ(m.clickList->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(m.clickList->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(m.clickList->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// The banner keeps its logical size and is drawn from as many pixels as the screen has.
TEST_F(MainWindowTest, BannerMatchesTheScreensPixels) {
    auto& m = open();
    const qreal ratio = m.devicePixelRatioF();
    QLabel* banner = m.widget<QLabel>(ControlId::Banner);
    const QSize logical = rectOf(view::control(ControlId::Banner).place).size();
    const QPixmap pixmap = banner->pixmap();
    EXPECT_EQ(banner->size(), logical);
    EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), ratio);
    EXPECT_EQ(pixmap.size(), (QSizeF(logical) * ratio).toSize());
}

// With no stored place the window opens centred on the primary display the backend names,
// which Qt's screens need not show (with Xinerama, Qt has one screen across every monitor);
// where the backend names none, on Qt's primary screen. The backend counts in physical pixels:
// a screen keeps its corner in Qt's pixels and scales what lies within it.
TEST_F(MainWindowTest, OpensCentredOnThePrimaryDisplay) {
    const QRect qtPrimary = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(qtPrimary.topLeft(), QPoint(0, 0));
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    struct Case {
        std::optional<platform::PixelPoint> corner;
        QRectF expected;  // the display, in Qt's pixels
    } cases[] = {
        {std::nullopt, QRectF(qtPrimary)},
        {platform::PixelPoint{300, 150},
         QRectF(300 / ratio, 150 / ratio, 600 / ratio, 450 / ratio)},
    };
    for (const auto& c : cases) {
        fake.screenCorner = c.corner;
        fake.screenWidth = 600;
        fake.screenHeight = 450;
        auto& m = open();
        const QPointF centre(m.x() + m.width() / 2.0, m.y() + m.height() / 2.0);
        EXPECT_NEAR(centre.x(), c.expected.center().x(), 1) << c.corner.has_value();
        EXPECT_NEAR(centre.y(), c.expected.center().y(), 1) << c.corner.has_value();
        window.reset();
    }
}

// A stored place is kept only where its corner lies on the primary display in the window's own
// pixels: on a scaled desktop the display spans fewer of them than of the backend's.
TEST_F(MainWindowTest, KeepsAStoredPlaceOnlyOnThePrimaryDisplay) {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    fake.screenCorner = platform::PixelPoint{0, 0};  // as X11 names it
    fake.screenWidth = 600;
    fake.screenHeight = 450;
    const QSize display = (QSizeF(600, 450) / ratio).toSize();  // in Qt's pixels
    struct Case {
        int x, y;
        bool kept;
    } cases[] = {
        {10, 20, true},
        {display.width() - 1, display.height() - 1, true},
        {display.width(), 20, false},
        {10, display.height(), false},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / "pressark.ini")
            << "[General]\nStartX=" << c.x << "\nStartY=" << c.y << "\n";
        auto& m = open();
        const QPoint centred((display.width() - m.width()) / 2,
                             (display.height() - m.height()) / 2);
        EXPECT_EQ(m.pos(), c.kept ? QPoint(c.x, c.y) : centred) << c.x << "," << c.y;
        window.reset();
    }
}

// The looks and the placing above again in a fresh process at each scale factor the program
// supports well (the factor must be set before the application starts).
TEST(ScaleFactors, CaptionsAndBannerHoldAtEachFactor) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) GTEST_SKIP() << "already scaled";
    for (const char* factor : {"1.25", "1.5", "2"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", factor);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=MainWindowTest.NoCaptionIsClippedOrTouching:"
                     "MainWindowTest.BannerMatchesTheScreensPixels:"
                     "MainWindowTest.ControlsStandWhereTheTableSays:"
                     "MainWindowTest.OpensCentredOnThePrimaryDisplay:"
                     "MainWindowTest.KeepsAStoredPlaceOnlyOnThePrimaryDisplay"});
        ASSERT_TRUE(child.waitForFinished(60000)) << factor;
        const QString out = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << "at " << factor << ":\n" << out.toStdString();
        EXPECT_TRUE(out.contains("[  PASSED  ] 5 tests")) << out.toStdString();
    }
}
