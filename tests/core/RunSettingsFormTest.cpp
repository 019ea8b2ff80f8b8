// The run settings as the window takes them at Start and at Save: the file's and the command
// line's rule for every value, a box naming the field for a value it does not take.
#include <variant>

#include "core/clicklist/ClickListFile.h"
#include "core/commandline/CommandLine.h"
#include "tests/core/CoreFixture.h"

using namespace pressark;
using view::Field;

namespace {

// Whether the file takes the text as the value of the setting's line.
bool fileTakes(const char* label, const std::string& value) {
    return clicklist::readClickList({"Number of repeats;1", std::string(label) + ";" + value})
        .lines.empty();
}

bool commandLineTakes(const char* option, const std::string& value) {
    return std::holds_alternative<commandline::Options>(
        commandline::parse({"--play", "f", option, value}, {"1.1.0.0", true}));
}

}  // namespace

class RunSettingsForm : public ClickListFileCommands {
  protected:
    void SetUp() override {
        ClickListFileCommands::SetUp();
        start();
        add("64", "100", "Single left click", "1000");
    }
    // Start with the field holding the text (given back afterwards); the boxes it showed.
    std::vector<std::string> startWith(Field field, const std::string& text) {
        const std::string before = view.fields[field];
        view.setFieldText(field, text);
        fake.boxes.clear();
        fake.clearLog();
        clickButton(Command::StartPlayback);
        view.setFieldText(field, before);
        return fake.boxes;
    }
    bool played() const { return !fake.logOf({"press"}).empty(); }
};

TEST_F(RunSettingsForm, TheWindowTakesTheTextsTheFileAndTheCommandLineTake) {
    // The numbers: the list's integer rule, 0 or more; blanks may lead, none may follow.
    for (const char* text :
         {"25", " 25", "$19", "0", "2147483647", "25 ", "-1", "abc", "", "2147483648", "2.5"}) {
        SCOPED_TRACE(text);
        const bool taken = fileTakes("Position spread", text);
        EXPECT_EQ(fileTakes("Delay spread", text), taken);
        EXPECT_EQ(fileTakes("Hold time", text), taken);
        EXPECT_EQ(commandLineTakes("--spread-position", text), taken);
        EXPECT_EQ(commandLineTakes("--hold", text), taken);
        EXPECT_EQ(startWith(Field::PositionSpread, text).empty(), taken);
        EXPECT_EQ(played(), taken);
    }
    // Durations with their unit; the window also takes minutes without one.
    for (const char* text : {"90s", "5m", "1h", "0.5m", "1.5h", " 5m", "0.05m", "87840h", "5m ",
                             "3S", "3 s", "0s", "0.5s", "87841h", ".5m", "5.m", "m", "1d"}) {
        SCOPED_TRACE(text);
        const bool taken = fileTakes("Stop after", text);
        EXPECT_EQ(commandLineTakes("--for", text), taken);
        EXPECT_EQ(startWith(Field::TimeLimit, text).empty(), taken);
        EXPECT_EQ(played(), taken);
    }
}

TEST_F(RunSettingsForm, ABadValueIsRefusedAtStartInABoxThatNamesItsField) {
    const std::string number = " from 0 to 2147483647, not ";
    const std::string limit =
        "error: \"Stop after\" takes a number of minutes (5, or 0.5 for 30 seconds) or a duration "
        "such as 90s, 5m or 1h, and is left empty for no limit; ";
    struct Case {
        Field field;
        const char* text;
        std::string box;
    } cases[] = {
        {Field::DelaySpread, "-1",
         "error: \"Random delay \u00b1\" takes a whole number of milliseconds" + number +
             "\"-1\"."},
        {Field::PositionSpread, "2147483648",
         "error: \"Random position \u00b1\" takes a whole number of pixels" + number +
             "\"2147483648\"."},
        {Field::Hold, "abc",
         "error: \"Hold button\" takes a whole number of milliseconds" + number + "\"abc\"."},
        {Field::TimeLimit, "3S", limit + "\"3S\" is neither."},
        {Field::TimeLimit, "5 ", limit + "\"5 \" is neither."},
        {Field::TimeLimit, "0", limit + "\"0\" is neither."},
        {Field::TimeLimit, "2147483647",
         "error: \"Stop after\" takes at most 10 years (5270400 minutes), not \"2147483647\"."},
        {Field::TimeLimit, "0.01", "error: \"Stop after\" takes whole seconds, not \"0.01\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(startWith(c.field, c.text), std::vector<std::string>{c.box});
        EXPECT_FALSE(played());
    }
    // The first field in the window's order is the one named.
    view.setFieldText(Field::Hold, "x");
    const std::vector<std::string> boxes = startWith(Field::DelaySpread, "y");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().rfind("error: \"Random delay", 0), 0u) << boxes.front();
}

TEST_F(RunSettingsForm, DecimalMinutesAreSecondsAndSaveAsTheFileWritesThem) {
    // Half a minute ends an endless run at 30 s, at the slice that reaches it.
    view.checks[view::Check::UntilStopped] = true;
    const auto before = fake.now;
    fake.at(before + 60000, [this] { requestStop(); });  // a run with no limit ends here
    EXPECT_TRUE(startWith(Field::TimeLimit, "0.5").empty());
    EXPECT_EQ(fake.now - before, 30000u);
    EXPECT_EQ(fake.logOf({"press left"}).size(), 30u);
    view.checks[view::Check::UntilStopped] = false;

    for (const auto& [text, line] :
         {std::pair{"0.5", "30s"}, std::pair{"0.05", "3s"}, std::pair{"1.5", "90s"},
          std::pair{"90", "90m"}, std::pair{"1.5h", "90m"}, std::pair{"5270400", "87840h"}}) {
        SCOPED_TRACE(text);
        view.setFieldText(Field::TimeLimit, text);
        save(path("limit.csv"));
        EXPECT_EQ(readFile("limit.csv"), std::string("Number of repeats;1\r\nStop after;") + line +
                                             "\r\n64;100;Single left click;1000\r\n");
    }
    load(path("limit.csv"));
    EXPECT_EQ(view.fields[Field::TimeLimit], "5270400");
    EXPECT_TRUE(fake.boxes.empty()) << fake.boxes.front();
}

TEST_F(RunSettingsForm, SaveRefusesABadValueBeforeItAsksForAName) {
    const std::string good = "Number of repeats;1\r\n64;100;Single left click;1000\r\n";
    save(path("list.csv"));
    ASSERT_EQ(readFile("list.csv"), good);
    fake.dialogStartNames.clear();
    view.setFieldText(Field::Hold, "abc");
    save(path("list.csv"));
    fake.fileAnswers.clear();
    EXPECT_EQ(fake.boxes, (std::vector<std::string>{
                              "error: \"Hold button\" takes a whole number of milliseconds from 0 "
                              "to 2147483647, not \"abc\"."}));
    EXPECT_TRUE(fake.dialogStartNames.empty()) << "no dialog";
    EXPECT_EQ(readFile("list.csv"), good);
}
