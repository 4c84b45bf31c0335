/*
 * Checks how a record turns into the 38 bytes of a slot and back, in memory and without files. The
 * layout tests fix the place and form of the fields by comparing hex, with offsets that follow
 * from the lengths of the texts before them. One table then covers records too long for a slot,
 * where the Meaning flags decide which fields give way, and another covers bytes that are damaged
 * or cut short. Both go through the helpers Encoded and Decoded, which wrap EncodeSlot and
 * DecodeSlot so that slots can be handled as strings.
 */
#include "storage/SlotCodec.h"

#include <gtest/gtest.h>

#include "host/OleDate.h"
#include "tests/support/SlotBuilder.h"

namespace {

// `meaningful` names the fields that are to be kept when the record does not fit; by default none
// is given up for another.
std::string Encoded(const TestRecord& record, Meaning meaningful = Meaning::All) {
    const SlotBytes slot = EncodeSlot(record, meaningful);
    return std::string(slot.begin(), slot.end());
}

// Passes the length as it is, so a test can hand over fewer or more bytes than a slot has. The
// span only views `bytes`, which outlives the call.
TestRecord Decoded(const std::string& bytes) {
    return DecodeSlot(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

// What follows the 18 bytes of an empty record up to the slot's 38.
const std::string k20ZeroBytes = ToHex(std::string(20, '\0'));

TEST(SlotLayout, EmptyTextsAndStudentTakeEighteenBytesInAWholeSlot) {
    const TestRecord record{.Stamp = 1.5, .Counter = 3};
    // Two counts of 2 bytes for Answer and Grade, 2 for the student's tag, 8 for the stamp, 2 for
    // the password's count and 2 for the counter: 18.
    EXPECT_EQ(NeededBytes(record), 18u);
    EXPECT_EQ(ToHex(Encoded(record)),
              "00 00 00 00 00 00 00 00 00 00 00 00 F8 3F 00 00 03 00 " + k20ZeroBytes);
}

TEST(SlotLayout, StudentTextIsTagEightCountAndCp1251Bytes) {
    const TestRecord record{.Grade = "4", .Student = "Иванов Петр"};
    // The 18 of an empty record, 1 for the grade, and 2 + 11 for the count and letters of the
    // name, whose tag is already in the 18.
    EXPECT_EQ(NeededBytes(record), 32u);
    // Answer takes 2 bytes and Grade 3, so the student starts at 5 and runs for 2 + 2 + 11 = 15.
    const std::string student = Encoded(record).substr(5, 15);
    EXPECT_EQ(ToHex(student), "08 00 0B 00 C8 E2 E0 ED EE E2 20 CF E5 F2 F0");
}

TEST(SlotLayout, StudentHoldingTheEmptyTextIsNotTheEmptyStudent) {
    const std::string asText = Encoded(TestRecord{.Student = ""});
    const std::string asEmpty = Encoded(TestRecord{});
    // With two empty texts before it the student starts at byte 4. An empty name still has tag 8
    // and a count of zero, while no name at all is the tag 0 with no count, so the two stay apart
    // after reading.
    EXPECT_EQ(ToHex(asText.substr(4, 4)), "08 00 00 00");
    EXPECT_EQ(ToHex(asEmpty.substr(4, 2)), "00 00");
    EXPECT_EQ(Decoded(asText).Student, std::optional<std::string>(""));
    EXPECT_EQ(Decoded(asEmpty).Student, std::nullopt);
}

TEST(SlotLayout, StampIsAnOleDateAndCounterSignedLittleEndian) {
    // An OLE date counts days from 30 December 1899, so this one is 0.0 and noon of the next day
    // is 1.5.
    const double epoch = ToOleDate({1899, 12, 30, 0, 0, 0});
    const double dayAndAHalf = ToOleDate({1899, 12, 31, 12, 0, 0});
    // The stamp starts at byte 6 only because the texts and the student are empty; the counter
    // then follows at 6 + 8 + 2 = 16.
    EXPECT_EQ(ToHex(Encoded({.Stamp = epoch}).substr(6, 8)), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(ToHex(Encoded({.Stamp = dayAndAHalf}).substr(6, 8)), "00 00 00 00 00 00 F8 3F");
    EXPECT_EQ(ToHex(Encoded({.Counter = -2}).substr(16, 2)), "FE FF");
    EXPECT_EQ(ToHex(Encoded({.Counter = 32767}).substr(16, 2)), "FF 7F");
}

TEST(SlotLayout, RecordOfExactlyThirtyEightBytesIsWrittenWhole) {
    const TestRecord record{.Answer = "абвгдеёжзийклмнопрст", .Stamp = 46387.5, .Counter = -1};
    // 18 bytes and 20 Cyrillic letters of one byte each fill the slot with nothing to spare, so no
    // field may be shortened.
    ASSERT_EQ(NeededBytes(record), 38u);
    const std::string slot = Encoded(record, Meaning::Answer);
    EXPECT_EQ(slot, Slot()
                        .Text(record.Answer)
                        .Text("")
                        .NoStudent()
                        .Stamp(46387.5)
                        .Text("")
                        .Counter(-1)
                        .Bytes());
    EXPECT_EQ(Decoded(slot), record);
}

TEST(SlotLayout, SlotOfZeroBytesReadsAsTheEmptyRecord) {
    EXPECT_EQ(Decoded(std::string(38, '\0')), TestRecord{});
}

TEST(SlotLayout, WhatAFileHoldsReadsAndWritesBackByteForByte) {
    const std::string slot = Slot()
                                 .Text("Ё")
                                 .Text("5")
                                 .Student("Петрова Анна")
                                 .Stamp(45000.25)
                                 .Text("")
                                 .Counter(9)
                                 .Hex("98 00 00")  // the rest carries no meaning
                                 .Fields();
    // Takes off the three bytes added after the counter.
    const std::string meaningful = slot.substr(0, slot.size() - 3);
    // Encoding fills what follows the counter with zeros, so the stray 98 is not carried over; the
    // fields themselves must come back unchanged.
    EXPECT_EQ(Encoded(Decoded(slot)), Slot().Hex(ToHex(meaningful)).Bytes());
}

// Records that need more than a slot: what the slot keeps of them.
struct Overflow {
    const char* name;
    TestRecord record;
    // The fields to keep; the others are merely carried along and are emptied first when space
    // runs out.
    Meaning meaningful;
    TestRecord stored;
};

class SlotOverflow : public testing::TestWithParam<Overflow> {};

TEST_P(SlotOverflow, KeepsTheMeaningfulFieldsWithinTheSlot) {
    const Overflow& row = GetParam();
    const TestRecord stored = Decoded(Encoded(row.record, row.meaningful));
    EXPECT_EQ(stored, row.stored);
    // FitToSlot must give in memory the very record that a trip through the bytes gives, question
    // marks for unmappable characters included.
    EXPECT_EQ(FitToSlot(row.record, row.meaningful), row.stored);
    EXPECT_LE(NeededBytes(stored), 38u);
}

const std::string k29Name = "Константинопольский Александр";
const std::string k20Password = "пароль-из-20-знаков!";

// A slot has 38 - 18 = 20 bytes for text, and a name costs 2 more for its count. The first row
// uses 16 and keeps everything. A 20-letter answer or password leaves no room for carried fields.
// A grade leaves 20 - 1 - 2 = 17 letters for the name. Among meaningful texts the longest is cut
// first: 15 and 15 end at 10 each, while 30 and 6 end at 14 and 6.
INSTANTIATE_TEST_SUITE_P(
    Records, SlotOverflow,
    testing::Values(
        Overflow{"FittingRecordKeepsCarriedTexts",
                 {.Answer = "x", .Grade = "5", .Student = "Иванов Петр", .PasswordText = "p"},
                 Meaning::Answer,
                 {.Answer = "x", .Grade = "5", .Student = "Иванов Петр", .PasswordText = "p"}},
        Overflow{"CarriedProtocolFieldsGiveWayToAnswer",
                 {.Answer = "абвгдеёжзийклмнопрст",
                  .Grade = "5",
                  .Student = "Иванов Петр",
                  .Stamp = 46000.5,
                  .Counter = 4},
                 Meaning::Answer,
                 {.Answer = "абвгдеёжзийклмнопрст", .Stamp = 46000.5, .Counter = 4}},
        Overflow{"CarriedProtocolFieldsGiveWayToPassword",
                 {.Grade = "3", .Student = k29Name, .PasswordText = k20Password, .Counter = 2},
                 Meaning::PasswordText,
                 {.PasswordText = k20Password, .Counter = 2}},
        Overflow{"LongNameShortenedToSeventeenCharacters",
                 {.Answer = "Щ#[1]#Щщ",
                  .Grade = "5",
                  .Student = k29Name,
                  .Stamp = 46387.5,
                  .PasswordText = "секрет",
                  .Counter = 7},
                 Meaning::Grade | Meaning::Student,
                 {.Grade = "5", .Student = "Константинопольск", .Stamp = 46387.5, .Counter = 7}},
        Overflow{"SeventeenCyrillicCharactersFitAsOneByteEach",
                 {.Grade = "5", .Student = "Константинопольск"},
                 Meaning::Grade | Meaning::Student,
                 {.Grade = "5", .Student = "Константинопольск"}},
        Overflow{"EqualMeaningfulTextsShortenedEvenly",
                 {.Answer = std::string(15, 'a'), .PasswordText = std::string(15, 'p')},
                 Meaning::All,
                 {.Answer = std::string(10, 'a'), .PasswordText = std::string(10, 'p')}},
        Overflow{"OnlyTheLongestIsShortenedWhileItIsLongest",
                 {.Answer = std::string(30, 'a'), .PasswordText = "пароль"},
                 Meaning::All,
                 {.Answer = std::string(14, 'a'), .PasswordText = "пароль"}},
        Overflow{"UnmappableCharactersAreStoredAsQuestionMarks",
                 {.Answer = "ß", .Student = "Müller 中"},
                 Meaning::All,
                 {.Answer = "?", .Student = "M?ller ?"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Slots that no version of the program writes: damaged or cut-short files.
struct Damaged {
    const char* name;
    // May be shorter or longer than a slot.
    std::string bytes;
    TestRecord reads;
};

class DamagedSlot : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedSlot, ReadsTheFieldsBeforeTheDamageAndLeavesTheRestEmpty) {
    // Reading stops at the first field that does not fit or has an unknown tag, since the place of
    // the later ones depends on it. Those keep their empty values even if their bytes are intact.
    EXPECT_EQ(Decoded(GetParam().bytes), GetParam().reads);
}

// Its fields end at bytes 4, 7, 16, 24, 28 and 30. Cut(18) therefore leaves two bytes of the
// stamp, and Cut(11) the tag and count of the name without a letter of it. A change of any text
// here moves these places.
const Slot kWhole = Slot().Text("аб").Text("4").Student("Ли Ян").Stamp(1.5).Text("pw").Counter(6);

// The counts are chosen close to the edge. A count of 37 fails because 36 bytes follow it, and a
// password count of 22 because it ends at byte 17 and leaves 21. With 34 letters the answer and
// the grade's count fill all 38 bytes. The 40 letters are all present in their buffer of 42 bytes,
// yet are refused because the slot ends at 38.
INSTANTIATE_TEST_SUITE_P(
    Slots, DamagedSlot,
    testing::Values(
        Damaged{"AnswerCountPastSlotEnd", Slot().U16(37).Text("AB").Bytes(), {}},
        Damaged{"GradeCountPastSlotEnd", Slot().Text("а").U16(40).Bytes(), {.Answer = "а"}},
        Damaged{"StudentTagFive",
                Slot().Text("б").Text("5").U16(5).Text("Ли").Stamp(2.0).Text("").Counter(3).Bytes(),
                {.Answer = "б", .Grade = "5"}},
        Damaged{"StudentCountPastSlotEnd", Slot().Text("").Text("").U16(8).U16(100).Bytes(), {}},
        Damaged{"PasswordCountPastSlotEnd",
                Slot().Text("x").Text("").NoStudent().Stamp(1.5).U16(22).Bytes(),
                {.Answer = "x", .Stamp = 1.5}},
        Damaged{"AnswerFillsSlotNoRoomForTheRest",
                Slot().Text(std::string(34, 'z')).U16(0).Bytes(),
                {.Answer = std::string(34, 'z')}},
        Damaged{"EveryByteFF", std::string(38, '\xFF'), {}},
        Damaged{"LongerBufferReadOnlyToSlotEnd", Slot().Text(std::string(40, 'q')).Fields(), {}},
        Damaged{"CutJustAfterCounter",
                kWhole.Fields(),
                {.Answer = "аб",
                 .Grade = "4",
                 .Student = "Ли Ян",
                 .Stamp = 1.5,
                 .PasswordText = "pw",
                 .Counter = 6}},
        Damaged{
            "CutInsideCounter",
            kWhole.Cut(kWhole.Fields().size() - 1),
            {.Answer = "аб", .Grade = "4", .Student = "Ли Ян", .Stamp = 1.5, .PasswordText = "pw"}},
        Damaged{
            "CutInsideStamp", kWhole.Cut(18), {.Answer = "аб", .Grade = "4", .Student = "Ли Ян"}},
        Damaged{"CutInsideName", kWhole.Cut(11), {.Answer = "аб", .Grade = "4"}},
        Damaged{"OneByteLeft", kWhole.Cut(1), {}}, Damaged{"NothingLeft", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
