/*
 * Builds a benchmark database with a chosen number of ballots and reports which of them suit each
 * measurement. seed() recreates the database, loads the schemas, fills the tables with set-based
 * inserts from the server's sequence tables, and then queries the result for the ballots and
 * departments the caller needs. The order matters: options and voter rows are derived from the
 * ballots, and voters are spread only once those rows exist. Connections come from connectTo(),
 * which picks a port or a socket by the environment.
 */
#include "bench/Seed.h"

#include <cstdlib>
#include <stdexcept>

#include "bench/Sql.h"
#include "oahost/core/Connection.h"

namespace bench {

namespace {

// The employee's list shows ballots addressed to the employee (rest 0-2 of the id by 10), to
// the department (3-5) and initiated by the employee (6-8); rest 9 concerns others only. A third
// of all ballots closed in the past.
constexpr const char* kBallots =
    "INSERT INTO ballot_initiate (`投票名称`,`投票内容`,`投票发起人`,`投票发起时间`,`投票类型`,`是否记名`,"
    "`接收部门`,`接收人员`,`可否重复投票`,`起始时间`,`结束时间`) "
    "SELECT CONCAT('议题', seq), CONCAT('第', seq, '号议题的说明。#'), "
    "IF(seq % 10 BETWEEN 6 AND 8, '1001', CONCAT(20000 + seq % 49999)), "
    "CONCAT('2026-01-01 08:00:00.', LPAD(seq % 1000, 3, '0')), IF(seq % 2 = 1, '单选', '多选'), '记名', "
    "IF(seq % 10 BETWEEN 3 AND 5, ',10,12,', ',11,'), IF(seq % 10 BETWEEN 0 AND 2, ',1001,20001,', ',20002,20003,'), "
    "'重复', '2026-01-01 00:00:00.000', IF(seq % 3 = 0, '2026-01-31 18:00:00.000', '2099-12-31 18:00:00.000') "
    "FROM seq_1_to_";

// The conditions of the list in floor::openList(), with the employee and the department filled in.
// They hold for nine of every ten seeded ballots: 900 of 1000.
constexpr const char* kVisible =
    "(LOCATE(',1001,', `接收人员`) <> 0 OR LOCATE(',10,', `接收部门`) <> 0 OR `投票发起人` = '1001')";

// Turns the error text into an exception that names the file, so seeding stops at a schema that
// fails.
void apply(MYSQL* connection, const char* file) {
  std::string error;
  if (!oahost::applySqlFile(connection, file, error)) throw std::runtime_error(std::string(file) + ": " + error);
}

// The voters of one option of the tally ballot: the employees first .. last.
void tallyVoters(MYSQL* connection, std::int32_t ballot, int option, int first, int last) {
  // Both ends are included: 20000 to 20002 stores 20000,20001,20002. The earlier content of the
  // option is replaced.
  exec(connection, "UPDATE ballot_poll SET `投票人` = (SELECT GROUP_CONCAT(seq ORDER BY seq SEPARATOR ',') FROM seq_" +
                       std::to_string(first) + "_to_" + std::to_string(last) +
                       ") WHERE `关联id` = " + std::to_string(ballot) + " AND `选项序号` = " + std::to_string(option));
}

// count voters, employees 20000 onwards, over the ballot's four options: half, 30 %, 15 % and
// 5 %, and every one of them in the ballot's voter list.
void spreadVoters(MYSQL* c, std::int32_t ballot, int count) {
  // Each range starts where the one before it ends, so integer rounding neither loses nor repeats
  // a voter. A count of 100 gives 20000-20049, 20050-20079, 20080-20094 and 20095-20099.
  const int v = 20000;
  tallyVoters(c, ballot, 1, v, v + count / 2 - 1);
  tallyVoters(c, ballot, 2, v + count / 2, v + count * 8 / 10 - 1);
  tallyVoters(c, ballot, 3, v + count * 8 / 10, v + count * 95 / 100 - 1);
  tallyVoters(c, ballot, 4, v + count * 95 / 100, v + count - 1);
  exec(c, "UPDATE ballot_person SET `投票人` = (SELECT GROUP_CONCAT(seq ORDER BY seq SEPARATOR ',') FROM seq_" +
              std::to_string(v) + "_to_" + std::to_string(v + count - 1) +
              ") WHERE `关联id` = " + std::to_string(ballot));
}

}  // namespace

std::string benchSocket() {
  const char* value = std::getenv("VOTE_BENCH_SOCKET");
  // An empty value is treated like a missing one.
  if (value == nullptr || *value == '\0') throw std::runtime_error("VOTE_BENCH_SOCKET is not set: run scripts/bench");
  return value;
}

// Returns an open connection that the caller has to close, or throws. An empty database name
// serves for work before the database exists.
MYSQL* connectTo(const std::string& database) {
  oahost::ConnectOptions options;
  // Under Wine the server is on a loopback port (VOTE_BENCH_SERVER, "host:port"), reached with
  // VOTE_BENCH_USER and VOTE_BENCH_PASSWORD.
  const char* server = std::getenv("VOTE_BENCH_SERVER");
  const std::string address = server != nullptr ? server : "";
  // Splits at the last colon and needs a host before it. Without one, or with the variable unset,
  // the socket is used.
  if (const std::size_t colon = address.rfind(':'); colon != std::string::npos && colon > 0) {
    options.host = address.substr(0, colon);
    options.port = static_cast<unsigned>(std::stoul(address.substr(colon + 1)));
    const char* user = std::getenv("VOTE_BENCH_USER");
    const char* password = std::getenv("VOTE_BENCH_PASSWORD");
    options.user = user != nullptr ? user : "root";
    options.password = password != nullptr ? password : "";
  } else {
    options.socket = benchSocket();
    options.user = "root";
  }
  options.database = database;
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) throw std::runtime_error("cannot reach the server: " + error);
  return connection;
}

Seeded seed(int ballots) {
  Seeded seeded;
  seeded.database = "vote_bench_" + std::to_string(ballots);
  MYSQL* admin = connectTo("");
  // Whatever an earlier run left under the same ballot count is lost, so each run starts from the
  // same rows.
  exec(admin, "DROP DATABASE IF EXISTS `" + seeded.database + "`");
  exec(admin, "CREATE DATABASE `" + seeded.database + "` CHARACTER SET utf8mb4");
  mysql_close(admin);

  MYSQL* c = connectTo(seeded.database);
  apply(c, BENCH_HOST_SCHEMA_FILE);
  apply(c, BENCH_STORE_SCHEMA_FILE);
  // GROUP_CONCAT cuts its result at this limit, and 50 000 five-digit numbers with their commas
  // take 299 999 bytes. The setting belongs to the session, so spreadVoters() has to use this
  // connection.
  exec(c, "SET SESSION group_concat_max_len = 67108864");

  exec(c, "INSERT INTO host_rights (`员工编号`,`菜单编号`,`权限`) VALUES ('1001','077',',01,02,03,')");
  exec(c, "INSERT INTO host_titles (`菜单编号`,`标题`) VALUES ('','办公自动化系统'),('077','投票管理')");
  exec(c,
       "INSERT INTO personmanage_sort (`类别编号`,`类别名称`) SELECT CONCAT(10 + seq), CONCAT('部门', 10 + seq) "
       "FROM seq_0_to_" +
           std::to_string(kDepartments - 1));
  exec(c, "INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('1001','张伟','10')");
  // The range holds kEmployees - 1 numbers; with employee 1001 inserted above, the total is
  // kEmployees. The remainder deals them out to the departments in turn.
  exec(c,
       "INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) SELECT CONCAT(seq), CONCAT('员工', seq), "
       "CONCAT(10 + seq % " +
           std::to_string(kDepartments) + ") FROM seq_20000_to_" + std::to_string(20000 + kEmployees - 2));

  // The statement ends in an unfinished sequence table name, which the number of ballots
  // completes.
  exec(c, kBallots + std::to_string(ballots));
  // The join has no condition, so every ballot gets every option number, each with an empty voter
  // list.
  exec(
      c,
      "INSERT INTO ballot_poll (`投票选项`,`关联id`,`选项序号`,`投票人`) SELECT CONCAT('选项', s.seq), b.id, s.seq, '' "
      "FROM ballot_initiate b JOIN seq_1_to_" +
          std::to_string(kOptionsPerBallot) + " s");
  // One voter row per ballot, without which the join in floor::castVote() finds nothing.
  exec(c, "INSERT INTO ballot_person (`关联id`,`投票人`) SELECT id, '' FROM ballot_initiate");

  // The first ballot is listed, open and named; its voters are employees 20000 onwards.
  seeded.tallyBallot = std::stoi(
      scalar(c, "SELECT MIN(id) FROM ballot_initiate WHERE " + std::string(kVisible) + " AND `结束时间` LIKE '2099%'"));
  // Updates rows inserted above, so the options and the voter row must already be there.
  spreadVoters(c, seeded.tallyBallot, kTallyVoters);

  // The next such ballot: 50 000 voters, spread over its options as the tally ballot's are.
  seeded.crowdedBallot =
      std::stoi(scalar(c, "SELECT MIN(id) FROM ballot_initiate WHERE " + std::string(kVisible) +
                              " AND `结束时间` LIKE '2099%' AND `可否重复投票` <> '不重复' AND id <> " +
                              std::to_string(seeded.tallyBallot)));
  spreadVoters(c, seeded.crowdedBallot, kCrowdedVoters);

  for (const auto& row :
       rows(c, "SELECT id FROM ballot_initiate WHERE " + std::string(kVisible) +
                   " AND `结束时间` LIKE '2099%' AND id NOT IN (" + std::to_string(seeded.tallyBallot) + "," +
                   std::to_string(seeded.crowdedBallot) + ") ORDER BY id"))
    seeded.openBallots.push_back(std::stoi(row[0]));
  // Both lists are filled from the same rows, so an index means the same department in each.
  for (const auto& row : rows(c, "SELECT id, `类别编号` FROM personmanage_sort ORDER BY id")) {
    seeded.departmentIds.push_back(row[0]);
    seeded.departmentCodes.push_back(row[1]);
  }
  // Closed ballots count as well, since the list shows them too.
  seeded.listed = std::stoll(scalar(c, "SELECT COUNT(*) FROM ballot_initiate WHERE " + std::string(kVisible)));
  // Refreshes the table statistics after the bulk inserts, so the server plans its queries by the
  // present contents.
  exec(c, "ANALYZE TABLE ballot_initiate, ballot_poll, ballot_person, personnel_file");
  mysql_close(c);
  return seeded;
}

}  // namespace bench
