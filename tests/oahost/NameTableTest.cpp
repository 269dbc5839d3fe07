// The name cache's table on its own: what is put is found, the first of repeated numbers is
// kept, numbers that differ only by leading zeros or by a neighbouring value stay apart, and
// a cleared or regrown table answers as a fresh one.
#include "oahost/svc_shared/NameTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using oahost::shared::NameTable;

// The name found for number, "<none>" for a number kept without employee, "<unknown>" when
// the number is not kept.
std::string lookUp(const NameTable& table, const std::string& number) {
  std::optional<std::string_view> name;
  if (!table.find(number, name)) return "<unknown>";
  return name ? std::string(*name) : "<none>";
}

TEST(NameTable, FindsWhatWasPutAndKeepsTheFirstOfRepeatedNumbers) {
  NameTable table;
  EXPECT_EQ(lookUp(table, "1001"), "<unknown>");
  table.put("1001", "张伟");
  table.put("1001", "李娜");
  table.put("1002", std::nullopt);
  table.put("A7", "字母");
  table.put("", "空号");
  EXPECT_EQ(lookUp(table, "1001"), "张伟");
  EXPECT_EQ(lookUp(table, "1002"), "<none>");
  EXPECT_EQ(lookUp(table, "A7"), "字母");
  EXPECT_EQ(lookUp(table, "a7"), "<unknown>");
  EXPECT_EQ(lookUp(table, ""), "空号");
  EXPECT_EQ(table.size(), 4u);
}

TEST(NameTable, LeadingZerosNeighboursAndLongNumbersStayApart) {
  NameTable table;
  const char* numbers[] = {"7",
                           "007",
                           "0007",
                           "8",
                           "23",
                           "12345678901234567890",
                           "12345678901234567891",
                           "18446744073709551615",
                           "18446744073709551616"};
  for (const char* number : numbers) table.put(number, std::string("名") + number);
  for (const char* number : numbers) EXPECT_EQ(lookUp(table, number), std::string("名") + number) << number;
  EXPECT_EQ(lookUp(table, "00007"), "<unknown>");
  EXPECT_EQ(lookUp(table, "9"), "<unknown>");
}

// Many rows added before they are settled, as a whole table is read: the table grows past its
// first size, and every number is found once settled, the first of a repeat winning.
TEST(NameTable, RowsAddedInBulkAreFoundAfterSettlingAndAfterGrowth) {
  NameTable table;
  table.reserve(10, 0);
  const std::size_t firstSlots = table.slotCount();
  for (int i = 0; i < 5000; ++i) table.add(std::to_string(50000 + i), "员工" + std::to_string(i));
  table.add("50000", "重复");
  table.settle();
  EXPECT_GT(table.slotCount(), firstSlots);
  EXPECT_EQ(table.size(), 5000u);
  EXPECT_EQ(lookUp(table, "50000"), "员工0");
  EXPECT_EQ(lookUp(table, "54999"), "员工4999");
  EXPECT_EQ(lookUp(table, "55000"), "<unknown>");

  const std::size_t slots = table.slotCount();
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.slotCount(), slots);  // the memory stays for the next filling
  EXPECT_EQ(lookUp(table, "50000"), "<unknown>");
  table.put("50000", "新人");
  EXPECT_EQ(lookUp(table, "50000"), "新人");
}

}  // namespace
