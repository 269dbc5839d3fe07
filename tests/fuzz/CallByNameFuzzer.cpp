// The argument block of 外部接口_调用dll: any function name (the boundary's GBK names or other
// bytes), any count and any block that holds that many texts, or none at all. The call opens
// the manager window exactly when it names an opening export that has what it needs, refreshes
// the latest-vote table exactly when asked with a text, and leaves no window open.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "module/Exports.h"
#include "oahost/state/HostState.h"
#include "oahost/testing/Testing.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/HostSession.h"
#include "toolkit/Window.h"

namespace {

constexpr const char* kMenu = "077";

// Every name of the boundary, the module's six exports first, then the host's, on which the
// call must not act.
const char* const kNames[] = {
#include "boundary_names.inc"
};
constexpr std::size_t kNameCount = std::size(kNames);

vote::testing::HostSession& session() {
  static vote::testing::HostSession host;
  return host;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  session().grant("1001", kMenu, ",01,");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  vote::testing::HostSession& host = session();
  const std::uint8_t choice = data[0];
  const std::int32_t count = static_cast<std::int8_t>(data[1]);
  const bool nullBlock = (data[2] & 1) != 0;
  const bool entitled = (data[2] & 2) == 0;
  std::string block(reinterpret_cast<const char*>(data + 3), size - 3);

  // A name of the table, or the block's first text read as a name, or no name at all.
  std::string name;
  const char* function = nullptr;
  if (choice % (kNameCount + 2) < kNameCount) {
    function = kNames[choice % (kNameCount + 2)];
  } else if (choice % (kNameCount + 2) == kNameCount) {
    name = block.substr(0, block.find('\0'));
    function = name.c_str();
  }
  // The host's side of the contract: a block holds at least count texts.
  const auto texts = static_cast<std::int32_t>(std::count(block.begin(), block.end(), '\0'));
  if (count > texts) block.append(static_cast<std::size_t>(count - texts), '\0');
  const std::string first = block.substr(0, block.find('\0'));
  const bool hasText = count > 0 && !nullBlock;

  oahost::testing::reset();
  const int shownBefore = host.windows().shownCount("VoteManagerWindow");
  外部接口_调用dll(host.handle(), host.gb(entitled ? "1001" : "1002"), host.gb(kMenu), function,
                   nullBlock ? 0 : reinterpret_cast<VoteHandle>(block.data()), count);
  const int shown = host.windows().shownCount("VoteManagerWindow") - shownBefore;

  const std::string called = function == nullptr ? std::string() : std::string(function);
  const bool opens =
      entitled && (called == GBK_NAME_外部接口_投票管理 || (called == GBK_NAME_外部接口_最新投票 && hasText));
  FUZZ_CHECK(shown == (opens ? 1 : 0), "name %s, count %d: %d windows", vote::fuzz::hex(called).c_str(), count, shown);
  const bool refreshes = called == GBK_NAME_外部接口_刷新最新投票 && hasText;
  FUZZ_CHECK(oahost::state::latestVoteTable(text::toInteger(text::fromGb18030(first))).has_value() == refreshes,
             "name %s, count %d", vote::fuzz::hex(called).c_str(), count);
  FUZZ_CHECK(toolkit::Window::openWindows().empty());
  return 0;
}
