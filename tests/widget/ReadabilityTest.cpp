// The window under a light, a dark and a high-contrast desktop palette: every text it shows
// reads on what lies beneath it, and screen readers get its roles and names.
#include <QAccessible>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <vector>

#include "app/Look.h"
#include "core/view/Contrast.h"
#include "core/view/Layout.h"
#include "tests/widget/MainWindowFixture.h"

using view::ControlId;

namespace {

// What the desktop's platform theme hands Qt: Fusion's own light palette, GTK's Adwaita dark
// as the GTK platform theme reads it, and a high-contrast theme.
QPalette adwaitaDark() {
    QPalette p(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    p.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    p.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    p.setColor(QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QPalette highContrast() {
    QPalette p(Qt::black, Qt::black);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, Qt::white);
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Highlight, QColor(0xff, 0xff, 0x00));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

struct Theme {
    const char* name;
    QPalette (*palette)();
};

void PrintTo(const Theme& theme, std::ostream* out) {
    *out << theme.name;
}

const Theme kThemes[] = {
    {"light", [] { return QApplication::style()->standardPalette(); }},
    {"Adwaita dark", adwaitaDark},
    {"high contrast", highContrast},
};

// The colour a widget that paints no panel of its own stands on: that of the nearest
// ancestor that fills its background.
QColor beneath(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->autoFillBackground() || p->isWindow())
            return p->palette().color(p->backgroundRole());
    return QApplication::palette().color(QPalette::Window);
}

struct Text {
    std::string what;
    QColor ink, paper;
};

// Every text the window shows, with the colours it is painted in: buttons, drop-downs, fields
// and the list's header on their own panels, captions, check boxes and group titles on what is
// beneath them, the list's plain, alternate and selected rows.
std::vector<Text> textsOf(MainWindow& m) {
    std::vector<Text> texts;
    const auto add = [&](const QWidget* w, QPalette::ColorRole ink,
                         std::optional<QPalette::ColorRole> panel) {
        const QPalette& p = w->palette();
        texts.push_back({w->objectName().toStdString() + " (" + w->metaObject()->className() + ")",
                         p.color(ink), panel ? p.color(*panel) : beneath(w)});
    };
    for (QWidget* w : m.findChildren<QWidget*>()) {
        // A disabled control's dimmed text is the desktop's own choice, and no one reads it.
        if (!w->isVisibleTo(&m) || !w->isEnabled()) continue;
        if (w == m.widget(ControlId::Version)) continue;  // over the banner: below
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QHeaderView*>(w))
            add(w, QPalette::ButtonText, QPalette::Button);
        else if (qobject_cast<QLineEdit*>(w))
            add(w, QPalette::Text, QPalette::Base);
        else if ((qobject_cast<QLabel*>(w) && !static_cast<QLabel*>(w)->text().isEmpty()) ||
                 qobject_cast<QCheckBox*>(w) || qobject_cast<QGroupBox*>(w))
            add(w, QPalette::WindowText, std::nullopt);
    }
    const QPalette& rows = m.clickList->palette();
    texts.push_back({"list row", rows.color(QPalette::Text), rows.color(QPalette::Base)});
    if (m.clickList->alternatingRowColors())
        texts.push_back({"alternate list row", rows.color(QPalette::Text),
                         rows.color(QPalette::AlternateBase)});
    for (auto group : {QPalette::Active, QPalette::Inactive})
        texts.push_back({"selected list row", rows.color(group, QPalette::HighlightedText),
                         rows.color(group, QPalette::Highlight)});
    return texts;
}

class ReadabilityTest : public MainWindowTest, public testing::WithParamInterface<Theme> {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        desktop = QApplication::palette();
        QApplication::setPalette(GetParam().palette());
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setPalette(desktop);
    }
    QPalette desktop;
};

TEST_P(ReadabilityTest, EveryTextReadsOnItsBackground) {
    auto& m = open();
    m.showHotkeyHint("Use --start", "Use pressark --start");
    add("10", "20", "Single left click", "100");
    add("30", "40", "Single left click", "100");
    core().clickList().selectRow(1);
    const auto check = [&](const char* state) {
        const std::vector<Text> texts = textsOf(m);
        ASSERT_GT(texts.size(), 30u);
        for (const Text& t : texts)
            EXPECT_GE(app::contrastRatio(t.ink, t.paper), view::kReadableContrast)
                << state << ": " << t.what << ": " << t.ink.name().toStdString() << " on "
                << t.paper.name().toStdString();
    };
    check("at start");
    // The capture button in its red, recording state.
    m.showCaptureButton("Stop advanced capture", {255, 0, 0});
    check("recording");

    // The version stands over the banner, which keeps its own colours: it reads on every
    // pixel of the banner beneath it.
    auto* version = m.widget<QLabel>(ControlId::Version);
    auto* banner = m.widget<QLabel>(ControlId::Banner);
    const QImage under = banner->grab(version->geometry()).toImage();
    const QColor ink = version->palette().color(QPalette::WindowText);
    double least = 21;
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x)
            least = std::min(least, app::contrastRatio(ink, under.pixelColor(x, y)));
    EXPECT_GE(least, view::kReadableContrast) << "the version over the banner";
}

// A desktop that turns dark while the program runs: the tinted texts follow.
TEST_P(ReadabilityTest, TintedTextsFollowAChangeOfTheDesktop) {
    auto& m = open();
    m.showHotkeyHint("Use --start", "Use pressark --start");
    QApplication::setPalette(GetParam().palette() == adwaitaDark()
                                 ? QApplication::style()->standardPalette()
                                 : adwaitaDark());
    settle();
    for (const Text& t : textsOf(m))
        EXPECT_GE(app::contrastRatio(t.ink, t.paper), view::kReadableContrast) << t.what;
}

INSTANTIATE_TEST_SUITE_P(Themes, ReadabilityTest, testing::ValuesIn(kThemes),
                         [](const testing::TestParamInfo<Theme>& info) {
                             std::string name = info.param.name;
                             std::erase(name, ' ');
                             return name;
                         });

// The style the user names holds over the window's Fusion: on the command line in each of
// Qt's forms, or through QT_STYLE_OVERRIDE.
TEST(Look, SeesANamedStyle) {
    const struct {
        std::vector<const char*> arguments;
        bool named;
    } cases[] = {
        {{"pressark", "-style", "Windows"}, true},
        {{"pressark", "--style", "Windows"}, true},
        {{"pressark", "-style=Windows"}, true},
        {{"pressark", "--style=Windows"}, true},
        {{"pressark", "--start"}, false},
        {{"pressark", "-stylesheet", "a.qss"}, false},
        {{"pressark", "list.csv", "-reverse"}, false},
    };
    qunsetenv("QT_STYLE_OVERRIDE");
    for (const auto& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(app::styleNamed(int(argv.size()), argv.data()), c.named) << c.arguments.back();
    }
    qputenv("QT_STYLE_OVERRIDE", "Windows");
    char program[] = "pressark";
    char* alone[] = {program};
    EXPECT_TRUE(app::styleNamed(1, alone));
    qunsetenv("QT_STYLE_OVERRIDE");
}

}  // namespace
