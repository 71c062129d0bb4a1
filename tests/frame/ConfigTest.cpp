/*
 * Checks how the config tables are loaded and how single cells are parsed. The cases that read the
 * manager's own tables call LoadConfig first, because they then dereference the table pointers it
 * sets. The bad-table case instead hands text straight to the templated loader, so no file has to
 * be damaged for it. Messages(2) returns logged lines, and several cases use it to check what was
 * reported as well as what was returned.
 */
#include <gtest/gtest.h>

#include "frame/ConfigManager.h"
#include "frame/ConfigParse.h"
#include "tests/support/HostFixture.h"

namespace {

using Strings = std::vector<std::string>;

class ConfigTest : public testing_support::HostFixture {
  protected:
    ConfigManager& C() { return ConfigManager::Instance(); }
};

TEST_F(ConfigTest, BothTablesHoldEveryStringTheGameAsksFor) {
    C().LoadConfig();
    ASSERT_NE(C().ConstStringData, nullptr);
    ASSERT_NE(C().ConstStringDataCN, nullptr);
    for (uint32_t id : {14u, 15u, 16u, 17u, 18u, 19u, 20u, 28u, 29u}) {
        const auto* en = C().ConstStringData->GetData(id);
        const auto* cn = C().ConstStringDataCN->GetData(id);
        ASSERT_TRUE(en && cn) << "id " << id;
        EXPECT_FALSE(en->Content.empty());
        // Differing text shows that the two tables were not filled from the same source.
        EXPECT_NE(en->Content, cn->Content);
    }
    EXPECT_EQ(C().ConstStringData->GetData(14)->Content, "Classic");
    EXPECT_EQ(C().ConstStringDataCN->GetData(19)->Content, "确定");
    // A failed lookup logs a line, so an empty list also means that every row asked for above was
    // found.
    EXPECT_TRUE(Messages(2).empty());
}

TEST_F(ConfigTest, LineBreakSymbolsInCellsBecomeLineBreaks) {
    // In the C++ literal the doubled backslash is one character, so the cell holds a backslash and
    // an n, two characters that become one line break.
    EXPECT_EQ(ConfigParse::ReplaceNewLineSymbol("one\\ntwo"), "one\ntwo");
    EXPECT_EQ(ConfigParse::ReplaceNewLineSymbol("one/ntwo"), "one\ntwo");
    EXPECT_EQ(ConfigParse::ReplaceNewLineSymbol("a\\nb/nc"), "a\nb\nc");
    C().LoadConfig();
    EXPECT_NE(C().ConstStringData->GetData(18)->Content.find('\n'), std::string::npos);
    EXPECT_NE(C().ConstStringDataCN->GetData(29)->Content.find('\n'), std::string::npos);
}

TEST_F(ConfigTest, MissingRowLogsTheTableAndKey) {
    C().LoadConfig();
    EXPECT_EQ(C().ConstStringData->GetData(999), nullptr);
    EXPECT_EQ(Messages(2), Strings{"can't find ConstStringDataConfig data by key = 999"});
}

TEST_F(ConfigTest, BadTablesGiveOneClearLineAndAnEmptyTable) {
    const std::string notJson = "[{\"ID\": 1,";
    // Rows count from 0: row 0 is good, row 1 has a string as its ID, row 2 repeats key 1 and row
    // 3 is a bare number.
    const std::string badRows = R"([{"ID": 1, "Content": "ok"}, {"ID": "2", "Content": "x"},
                                    {"ID": 1, "Content": "second of key 1"}, 7])";
    // A null text pointer stands for a missing file. The result is still a table that can be asked
    // for its count, not a null.
    auto missing = C().LoadConfig<ConstStringDataConfig, ConstStringData>(nullptr, "Config/A.json");
    auto broken = C().LoadConfig<ConstStringDataConfig, ConstStringData>(&notJson, "Config/B.json");
    auto partial =
        C().LoadConfig<ConstStringDataConfig, ConstStringData>(&badRows, "Config/C.json");
    EXPECT_EQ(missing->Count(), 0u);
    EXPECT_EQ(broken->Count(), 0u);
    ASSERT_EQ(partial->Count(), 1u);
    EXPECT_EQ(partial->GetData(1)->Content, "ok");  // the first row of a key wins
    const auto errors = Messages(2);
    // One line each for A and B and two for C (rows 1 and 3). The repeated key in row 2 is dropped
    // without a line.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("Config/A.json is missing"), std::string::npos);
    EXPECT_NE(errors[1].find("Config/B.json is unreadable"), std::string::npos);
    EXPECT_NE(errors[2].find("Config/C.json, row 1: \"ID\""), std::string::npos);
    EXPECT_NE(errors[3].find("row 3: not an object"), std::string::npos);
}

TEST_F(ConfigTest, CellLists) {
    EXPECT_EQ(ConfigParse::ToStringList(std::string("1,2,3,"), ','), (Strings{"1", "2", "3"}));
    // A cell of exactly "0" counts as null, just like an absent one, while "00" is ordinary text.
    EXPECT_EQ(ConfigParse::ToStringList(std::string("0"), ','), std::nullopt);
    EXPECT_EQ(ConfigParse::ToStringList(std::nullopt, ','), std::nullopt);
    EXPECT_TRUE(ConfigParse::ToIntList(std::string(""), ',').empty());
    // The empty part between the two commas is skipped silently; only a part that is not a number
    // is logged.
    EXPECT_EQ(ConfigParse::ToIntList(std::string("4,-5,,6"), ','),
              (std::vector<int32_t>{4, -5, 6}));
    EXPECT_EQ(ConfigParse::ToUintList(std::string("7;x;8"), ';'), (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(Messages(2).size(), 1u);  // the "x"
    EXPECT_TRUE(ConfigParse::StringIsNull(std::string("0")));
    EXPECT_FALSE(ConfigParse::StringIsNull(std::string("00")));
}

}  // namespace
