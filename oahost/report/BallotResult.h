// The result of one ballot as the host reports it: votes per option in the order of the option
// numbers, the share of the ballot's voters who ticked each option, and the turnout among the
// addressed employees. Widget-free, from rows already read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace oahost::report {

struct OptionFacts {
  std::string number;  // 选项序号 as stored
  std::string text;
  std::string voters;  // 投票人: numbers joined by ",", in the order of voting
};

struct BallotFacts {
  std::int32_t id = 0;
  std::string title, initiator, type, named, departments, employees, opening, closing;
  std::vector<OptionFacts> options;
  std::string ballotVoters;  // ballot_person.投票人
};

// Today's members of each addressed department, by department code.
using DepartmentMembers = std::map<std::string, std::vector<std::string>>;

struct OptionResult {
  std::string number, text;
  int votes = 0;                          // entries of the option's voter list, a repeated vote counted again
  int voters = 0;                         // distinct employees among them
  double share = 0;                       // voters / the ballot's distinct voters; 0 when nobody voted
  std::vector<std::string> voterNumbers;  // named ballots only, in the order of voting
};

struct BallotResult {
  std::int32_t id = 0;
  std::string title;
  bool named = false;
  bool multiple = false;
  std::vector<OptionResult> options;
  int voters = 0;          // distinct employees who voted on the ballot
  int addressed = 0;       // distinct addressed employees
  int addressedVoted = 0;  // of them, those who voted
  double turnout = 0;      // addressedVoted / addressed; 0 with nobody addressed
};

// Votes as the tally counts them: the pieces of the list split at ","; the empty list is 0.
int voteCount(const std::string& voters);
// The distinct non-empty entries of a voter list, in the order of first appearance.
std::vector<std::string> distinctVoters(const std::string& voters);
// Distinct addressed employees, in byte order: the named employees and today's members of the
// addressed departments. The initiator is one only when addressed.
std::vector<std::string> addressees(const BallotFacts& ballot, const DepartmentMembers& members);
// The addressees who have not voted, in byte order.
std::vector<std::string> nonVoters(const BallotFacts& ballot, const DepartmentMembers& members);
// True when the employee stands in the voter list.
bool hasVoted(const std::string& voters, const std::string& employee);

BallotResult computeResult(const BallotFacts& ballot, const DepartmentMembers& members);

// What an employee may see of a result: the counts, shares and turnout for the initiator or a
// holder of the tally right ",02,"; the voters' names only for a holder of ",02," and only
// on a named ("记名") ballot.
struct ResultAccess {
  bool counts = false;
  bool names = false;
};
ResultAccess accessFor(const std::string& employee, const std::string& rights, const BallotFacts& ballot);
// The result without what access does not allow: no voter numbers without names; nothing but
// the ballot's id and title without counts.
BallotResult restricted(BallotResult result, ResultAccess access);

// "12.5%": a share or turnout as shown and exported, one decimal.
std::string percent(double fraction);

}  // namespace oahost::report
