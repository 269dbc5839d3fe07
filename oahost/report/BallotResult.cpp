/*
 * Turns the stored rows of a ballot, whose voters are comma-joined texts, into counts, shares and
 * turnout, and decides how much of that an employee may see. Voter lists are reduced to distinct
 * employees before anything is divided, while raw vote counts keep repeats. The functions hold no
 * state and read no database; computeResult works out the full result, and a caller narrows it by
 * passing the access from accessFor to restricted.
 */
#include "oahost/report/BallotResult.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "text/Text.h"

namespace oahost::report {

namespace {

constexpr const char* kTallyRight = ",02,";

int numberOf(const std::string& optionNumber) { return text::toInteger(optionNumber); }

}  // namespace

// Repeats count here: "7,3,7" is 3 votes, while distinctVoters finds 2 employees.
int voteCount(const std::string& voters) {
  if (voters.empty()) return 0;
  return static_cast<int>(text::split(voters, ",").size());
}

std::vector<std::string> distinctVoters(const std::string& voters) {
  std::vector<std::string> found;
  std::set<std::string> seen;
  for (std::string& voter : text::entries(voters, ","))
    if (seen.insert(voter).second) found.push_back(std::move(voter));
  return found;
}

// Whole entries are compared, so employee 12 is not found in "112,5" as a substring search would.
bool hasVoted(const std::string& voters, const std::string& employee) {
  const std::vector<std::string> all = text::entries(voters, ",");
  return !employee.empty() && std::find(all.begin(), all.end(), employee) != all.end();
}

std::vector<std::string> addressees(const BallotFacts& ballot, const DepartmentMembers& members) {
  std::set<std::string> all;
  for (std::string& employee : text::entries(ballot.employees, ",")) all.insert(std::move(employee));
  // A department code missing from members adds nobody. The set drops an employee who is both
  // named and a member, and gives the byte order.
  for (const std::string& department : text::entries(ballot.departments, ",")) {
    auto found = members.find(department);
    if (found == members.end()) continue;
    for (const std::string& member : found->second)
      if (!text::trim(member).empty()) all.insert(text::trim(member));
  }
  return {all.begin(), all.end()};
}

std::vector<std::string> nonVoters(const BallotFacts& ballot, const DepartmentMembers& members) {
  std::vector<std::string> voted = distinctVoters(ballot.ballotVoters);
  const std::set<std::string> votedSet(voted.begin(), voted.end());
  std::vector<std::string> waiting;
  for (std::string& employee : addressees(ballot, members))
    if (votedSet.count(employee) == 0) waiting.push_back(std::move(employee));
  return waiting;
}

BallotResult computeResult(const BallotFacts& ballot, const DepartmentMembers& members) {
  BallotResult result;
  result.id = ballot.id;
  result.title = ballot.title;
  result.named = ballot.named == "记名";
  result.multiple = ballot.type == "多选";

  // The ballot's voters: its own list and, should a vote have reached an option's list only,
  // that one too, so that no share passes 100 %.
  std::set<std::string> voters;
  for (std::string& voter : distinctVoters(ballot.ballotVoters)) voters.insert(std::move(voter));
  for (const OptionFacts& option : ballot.options)
    for (std::string& voter : distinctVoters(option.voters)) voters.insert(std::move(voter));
  result.voters = static_cast<int>(voters.size());

  std::vector<OptionFacts> options = ballot.options;
  // Numbers are compared as integers, so option 10 follows option 2; options with equal numbers
  // keep their stored order.
  std::stable_sort(options.begin(), options.end(),
                   [](const OptionFacts& a, const OptionFacts& b) { return numberOf(a.number) < numberOf(b.number); });
  for (const OptionFacts& option : options) {
    OptionResult row;
    row.number = option.number;
    row.text = option.text;
    row.votes = voteCount(option.voters);
    row.voters = static_cast<int>(distinctVoters(option.voters).size());
    // The divisor is the number of voters on the ballot, not of votes, so on a multiple-choice
    // ballot the shares can add up to more than 1: of 4 voters, 3 ticking one option and 2 another
    // give 0.75 and 0.5.
    row.share = result.voters == 0 ? 0.0 : static_cast<double>(row.voters) / result.voters;
    // These are the list's entries with repeats kept, so there may be more of them than
    // row.voters.
    if (result.named) row.voterNumbers = text::entries(option.voters, ",");
    result.options.push_back(std::move(row));
  }

  const std::vector<std::string> addressed = addressees(ballot, members);
  result.addressed = static_cast<int>(addressed.size());
  // Voters who were not addressed count in result.voters but not here, which keeps turnout at 1 or
  // below: with 4 addressed, 3 of them voting and one outsider, voters is 4 and turnout 0.75.
  for (const std::string& employee : addressed)
    if (voters.count(employee) != 0) ++result.addressedVoted;
  result.turnout = result.addressed == 0 ? 0.0 : static_cast<double>(result.addressedVoted) / result.addressed;
  return result;
}

ResultAccess accessFor(const std::string& employee, const std::string& rights, const BallotFacts& ballot) {
  // The commas are part of the search, so ",102," does not grant the right, and a rights text
  // needs a comma on both sides of 02.
  const bool tally = text::contains(rights, kTallyRight);
  ResultAccess access;
  // The empty check keeps an employee without a number from matching a ballot without an
  // initiator.
  access.counts = tally || (!employee.empty() && employee == ballot.initiator);
  access.names = tally && ballot.named == "记名";
  return access;
}

BallotResult restricted(BallotResult result, ResultAccess access) {
  if (!access.counts) {
    // Built from an empty result, so a field added to BallotResult later stays hidden unless it is
    // copied here.
    BallotResult bare;
    bare.id = result.id;
    bare.title = result.title;
    bare.named = result.named;
    bare.multiple = result.multiple;
    return bare;
  }
  if (!access.names)
    for (OptionResult& option : result.options) option.voterNumbers.clear();
  return result;
}

std::string percent(double fraction) {
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.1f%%", fraction * 100.0);
  return shown;
}

}  // namespace oahost::report
