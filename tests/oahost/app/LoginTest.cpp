// Logging in against the real server: salted slow hashes, one refusal for every wrong part, and
// a wait that grows with repeated failures and ends with a good log-in.
#include "oahost/login/Login.h"

#include <gtest/gtest.h>

#include <string>

#include "oahost/core/Connection.h"
#include "tests/support/RowName.h"
#include "tests/support/TestDatabase.h"

namespace {

using oahost::login::Outcome;

// Covers logging in from the hash up to the demo data: first the hash functions alone, then the
// table of waits, then whole attempts against a database. Attempts leave their failures in the
// database, so within a test the order and number of calls decide whether the next one is refused,
// has to wait or is accepted.
TEST(Login, HashesAreSaltedAndCheckOnlyTheirPassword) {
  const std::string first = oahost::login::hashPassword("oa2026"), second = oahost::login::hashPassword("oa2026");
  ASSERT_FALSE(first.empty());
  // The same password gives two different texts because each hash carries its own random salt.
  // Both must still match, so checking has to read the salt back out of the stored text.
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind("$argon2id$", 0), 0u) << first;
  EXPECT_EQ(first.find("oa2026"), std::string::npos);
  EXPECT_TRUE(oahost::login::passwordMatches(first, "oa2026"));
  EXPECT_TRUE(oahost::login::passwordMatches(second, "oa2026"));
  EXPECT_FALSE(oahost::login::passwordMatches(first, "oa2027"));
  EXPECT_FALSE(oahost::login::passwordMatches(first, ""));
  // A stored text that is empty or no hash matches nothing, not even by mistake through an error
  // in the check.
  EXPECT_FALSE(oahost::login::passwordMatches("", "oa2026"));
  EXPECT_FALSE(oahost::login::passwordMatches("not a hash", "oa2026"));
}

struct WaitRow {
  const char* name;
  int failures, seconds;
};

class LoginWait : public ::testing::TestWithParam<WaitRow> {};

TEST_P(LoginWait, GrowsWithTheFailures) {
  EXPECT_EQ(oahost::login::waitAfterFailures(GetParam().failures), GetParam().seconds);
}

// From the third failure on the wait doubles, 2 to the power of failures minus 2: 3 gives 2, 4
// gives 4, 6 gives 16 seconds. Forty failures would give 2 to the 38th, more than a 32-bit int
// holds, so the cap of 300 has to apply before the value overflows.
INSTANTIATE_TEST_SUITE_P(Login, LoginWait,
                         ::testing::Values(WaitRow{"none", 0, 0}, WaitRow{"one", 1, 0}, WaitRow{"two", 2, 0},
                                           WaitRow{"three", 3, 2}, WaitRow{"four", 4, 4}, WaitRow{"six", 6, 16},
                                           WaitRow{"many_capped", 40, 300}),
                         vote::testing::RowName());

// Two employees, of whom only 1001 gets a password; 1002 stays without one for the refusal test.
class LoginServer : public ::testing::Test {
 protected:
  LoginServer() {
    db.exec(
        "INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('1001','张伟','10'),('1002','李娜','10')");
    EXPECT_TRUE(oahost::login::setPassword(db.connection(), "1001", "oa2026"));
  }
  oahost::login::Attempt attempt(const std::string& employee, const std::string& password) {
    return oahost::login::tryLogIn(db.connection(), employee, password);
  }
  vote::testing::TestDatabase db;
};

TEST_F(LoginServer, TheRightPasswordLogsIn) {
  EXPECT_EQ(attempt("1001", "oa2026").outcome, Outcome::kAccepted);
  EXPECT_EQ(db.scalar("SELECT `密码散列` LIKE '$argon2id$%' FROM host_passwords WHERE `员工编号`='1001'"), "1");
}

TEST_F(LoginServer, EveryWrongPartGetsTheSameRefusal) {
  // A wrong password, an employee without a password, an unknown employee, an empty one.
  for (const auto& [employee, password] : std::vector<std::pair<std::string, std::string>>{
           {"1001", "wrong"}, {"1002", "oa2026"}, {"9999", "oa2026"}, {"", ""}, {"1001' OR '1'='1", "x"}}) {
    // Each employee is tried only once here, so none reaches the third failure and the outcome is
    // a refusal, not a wait. The entry with quotes must be taken as an unknown number and not as
    // part of the SQL.
    const oahost::login::Attempt refused = attempt(employee, password);
    EXPECT_EQ(refused.outcome, Outcome::kRefused) << employee;
    EXPECT_EQ(oahost::login::refusalText(refused), oahost::login::kRefusal) << employee;
  }
}

TEST_F(LoginServer, RepeatedFailuresMakeTheNextAttemptWaitEvenWithTheRightPassword) {
  for (int i = 0; i < 2; ++i) EXPECT_EQ(attempt("1001", "wrong").waitSeconds, 0);
  const oahost::login::Attempt third = attempt("1001", "wrong");
  EXPECT_EQ(third.outcome, Outcome::kRefused);
  EXPECT_EQ(third.waitSeconds, 2);
  const oahost::login::Attempt early = attempt("1001", "oa2026");
  // While the wait lasts the outcome is kWait even for the right password. The seconds are given
  // as a range because part of the 2 may have passed already.
  EXPECT_EQ(early.outcome, Outcome::kWait);
  EXPECT_GT(early.waitSeconds, 0);
  EXPECT_LE(early.waitSeconds, 2);
  // The wait is over once its time has passed; a good log-in then clears the count.
  db.exec("UPDATE host_login_failures SET `时间`=NOW(3) - INTERVAL 3 SECOND WHERE `员工编号`='1001'");
  // The failure was moved 3 seconds back, past the wait of 2, which spares the test a real sleep.
  EXPECT_EQ(attempt("1001", "oa2026").outcome, Outcome::kAccepted);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM host_login_failures"), "0");
  // Counts as a first failure again. Had the earlier three been kept, this would be the fourth and
  // give 4 seconds.
  EXPECT_EQ(attempt("1001", "wrong").waitSeconds, 0);
}

TEST_F(LoginServer, AnUnknownEmployeeSlowsDownLikeAKnownOne) {
  // Failures are counted under the number as typed, whether or not such an employee exists.
  // Otherwise the missing wait would tell known numbers from unknown ones.
  for (int i = 0; i < 3; ++i) attempt("9999", "x");
  EXPECT_EQ(attempt("9999", "x").outcome, Outcome::kWait);
}

}  // namespace

namespace {

// The demo employees log in with the password the README gives.
TEST(LoginDemo, EveryDemoEmployeeHasAHashAndThePasswordOfTheReadme) {
  vote::testing::TestDatabase db;
  std::string error;
  ASSERT_TRUE(oahost::applySqlFile(db.connection(), OAHOST_DEMO_FILE, error)) << error;
  // The LEFT JOIN keeps employees without a password row, whose hash is then NULL. NOT LIKE alone
  // would give NULL for them and leave them uncounted, so IS NULL is asked as well.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM personnel_file f LEFT JOIN host_passwords p USING (`员工编号`) "
                      "WHERE p.`密码散列` IS NULL OR p.`密码散列` NOT LIKE '$argon2id$%'"),
            "0");
  // Argon2id is slow by design, so three employees are logged in for real; the query above covers
  // the form of all the hashes.
  for (const char* employee : {"1001", "1003", "1040"})
    EXPECT_EQ(oahost::login::tryLogIn(db.connection(), employee, "oa2026").outcome, Outcome::kAccepted) << employee;
  EXPECT_EQ(oahost::login::tryLogIn(db.connection(), "1002", "oa2025").outcome, Outcome::kRefused);
}

}  // namespace
