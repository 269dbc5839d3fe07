// svc_shared's message box: scripted answers, and the real box answered through the toolkit,
// where declining a confirmation answers 6 and everything else 1.
#include <string>
#include <vector>

#include "host/Imports.h"
#include "tests/oahost/HostFixture.h"
#include "tests/support/RowName.h"
#include "toolkit/MessageBox.h"

namespace oahost_test {
namespace {

namespace mb = toolkit::mb;

// Lets a test choose what the user clicks and then look at the box that was asked for. Requests
// collect in shown, so an empty vector means that no box reached the toolkit.
class MessageBoxTest : public HostTest {
 protected:
  MessageBoxTest() {
    // The row with an empty menu number supplies the title that the table-driven test expects on
    // its boxes.
    db.exec("INSERT INTO host_titles (`菜单编号`,`标题`) VALUES ('','办公自动化系统')");
    db.exec(
        "INSERT INTO host_messages (`代码`,`内容`,`图标`,`按钮`) VALUES "
        "('9_okcancel','继续保存吗？','warning','okcancel')");
  }

  // Answers every box with the next of answers and keeps what was asked.
  void answerWith(std::vector<int> answers) {
    // The handler keeps this, so it must not be called once the fixture is gone; the HostTest
    // destructor takes it out. The lambda is mutable because next moves on from one box to the
    // following one.
    toolkit::testing::setMessageBoxHandler(
        [this, answers, next = std::size_t{0}](const toolkit::testing::MessageBoxRequest& request) mutable {
          shown.push_back(request);
          // When the answers run out the box gets OK, which is why a test may pass an empty list.
          return next < answers.size() ? answers[next++] : mb::kIdOk;
        });
  }

  std::int32_t show(const std::string& code, const std::string& extra = "") {
    return 外部接口_信息框(db.handle(), gb(code).c_str(), gb(extra).c_str());
  }

  std::vector<toolkit::testing::MessageBoxRequest> shown;
};

// Scripts are queued by code: asking for 001_077_00010 in between does not use up the second
// answer of 001_077_00011.
TEST_F(MessageBoxTest, ScriptedAnswersComeInOrderAndShowNothing) {
  answerWith({mb::kIdYes});
  oahost::testing::scriptMessageAnswer("001_077_00011", 6);
  oahost::testing::scriptMessageAnswer("001_077_00011", 1);
  oahost::testing::scriptMessageAnswer("001_077_00010", 7);
  EXPECT_EQ(show("001_077_00011"), 6);
  EXPECT_EQ(show("001_077_00010"), 7);
  EXPECT_EQ(show("001_077_00011"), 1);
  EXPECT_TRUE(shown.empty());
  // Scripts used up: the box is shown.
  EXPECT_EQ(show("001_077_00011"), 1);
  // The result 1 could equally come from a script, so the count is what proves that the box was
  // shown this time.
  EXPECT_EQ(shown.size(), 1u);
}

// toolkitAnswer is the button the handler returns, expected is what the host function makes of it:
// kIdNo becomes 6, kIdYes becomes 1.
struct AnswerRow {
  const char* name;
  std::string code;
  int toolkitAnswer;
  std::int32_t expected;
  int style;
  std::string text;
};
// Makes a failing row print its name instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const AnswerRow& row) { return os << row.name; }

class MessageBoxAnswer : public MessageBoxTest, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(MessageBoxAnswer, DecliningAnswersSix) {
  const AnswerRow& row = GetParam();
  answerWith({row.toolkitAnswer});
  EXPECT_EQ(show(row.code), row.expected);
  // Must hold before shown[0] is read below.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, row.text);
  EXPECT_EQ(shown[0].style, row.style);
  EXPECT_EQ(shown[0].title, "办公自动化系统");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MessageBoxAnswer,
    ::testing::Values(
        AnswerRow{"yes", "001_077_00011", mb::kIdYes, 1, mb::kYesNo | mb::kIconQuestion, "确定要删除该投票吗？"},
        AnswerRow{"no", "001_077_00011", mb::kIdNo, 6, mb::kYesNo | mb::kIconQuestion, "确定要删除该投票吗？"},
        AnswerRow{"ok_of_okcancel", "9_okcancel", mb::kIdOk, 1, mb::kOkCancel | mb::kIconWarning, "继续保存吗？"},
        AnswerRow{"cancel", "9_okcancel", mb::kIdCancel, 6, mb::kOkCancel | mb::kIconWarning, "继续保存吗？"},
        AnswerRow{"ok_alone", "001_077_00010", mb::kIdOk, 1, mb::kOk | mb::kIconInformation,
                  "投票成功，谢谢您的参与！"},
        AnswerRow{"unknown_code_shows_itself", "001_999_00001", mb::kIdOk, 1, mb::kOk | mb::kIconInformation,
                  "001_999_00001"}),
    vote::testing::RowName());

TEST_F(MessageBoxTest, ExtraTextFollowsTheMessage) {
  answerWith({});
  show("001_077_00010", "第二行");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "投票成功，谢谢您的参与！\n第二行");
}

}  // namespace
}  // namespace oahost_test
