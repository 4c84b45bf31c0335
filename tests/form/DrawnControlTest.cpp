/*
 * Checks that a DrawnControl taken before a change differs from one taken after it, and that
 * ListLines appends in order. Each row carries a function that makes one change to a fresh copy of
 * the designed list, so a failure names the kind of change that went unseen.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "form/Form.h"

namespace {

// A host compares what it drew with the model's control: every run-time change must show, the
// list's lines included, however they were changed.
struct Change {
    const char* name;
    void (*apply)(Control&);
};

class DrawnControlSeesChange : public testing::TestWithParam<Change> {};

TEST_P(DrawnControlSeesChange, OfTheList) {
    Control list = DesignedForm().List1;
    list.Items = {"Протокол тестирования"};
    const DrawnControl before(list);
    // Two snapshots of an untouched control must be equal, or the difference expected below would
    // prove nothing.
    EXPECT_EQ(DrawnControl(list), before) << "nothing changed yet";
    GetParam().apply(list);
    EXPECT_NE(DrawnControl(list), before);
}

// Assigning the same line again must count as a change too, so comparing the text of the lines is
// not enough. In the copied list both sides had their lines assigned once, so a count kept by each
// list on its own would be equal and miss the change.
INSTANTIATE_TEST_SUITE_P(
    Changes, DrawnControlSeesChange,
    testing::Values(Change{"Shown", [](Control& c) { c.Visible = !c.Visible; }},
                    Change{"Disabled", [](Control& c) { c.Enabled = false; }},
                    Change{"LinesAppended", [](Control& c) { c.Items.Append({"_____"}); }},
                    Change{"LinesCleared", [](Control& c) { c.Items.clear(); }},
                    Change{"SameLinesAssigned",
                           [](Control& c) { c.Items = {"Протокол тестирования"}; }},
                    // Another list changed as often holds another revision of the same count.
                    Change{"AnotherListCopiedOver",
                           [](Control& c) {
                               Control other = DesignedForm().List1;
                               other.Items = {"Протокол"};
                               c = other;
                           }},
                    Change{"Caption", [](Control& c) { c.Caption = "Далее"; }},
                    Change{"Text", [](Control& c) { c.Text = "3"; }},
                    Change{"Progress", [](Control& c) { c.Value = 4; }},
                    Change{"Picture", [](Control& c) { c.Picture = std::make_shared<Picture>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListLines, AppendKeepsTheLinesHeldAndAddsAfterThem) {
    ListLines lines;
    lines.Append({"a", "b"});
    lines.Append({"c"});
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
