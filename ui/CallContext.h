// The module-wide record every export, window and command reads: the caller's values and the
// working values of the windows. Created empty when the library is loaded, released at unload.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/Boundary.h"

namespace vote {

// An optionIds entry for a row a save inserted under number n whose id has not been read back:
// -n, so that the row is found again by its number and is never inserted twice.
constexpr std::int32_t unknownOptionId(std::int32_t number) { return -number; }
constexpr bool isUnknownOptionId(std::int32_t id) { return id < 0; }
constexpr std::int32_t unknownOptionNumber(std::int32_t id) { return -id; }

// Working state of the ballot editor; only one editor exists at a time.
struct EditorState {
  std::vector<std::int32_t> optionIds;
  std::vector<std::int32_t> removedOptionIds;
  std::string deptChooserText;
  std::vector<std::string> deptIds;
  std::string deptListText;
  std::string staffListText;
  std::vector<std::string> staffNumbers;
  std::string staffNames;
  std::string staffIdsText;
  std::vector<std::string> shownNames;    // scratch: the split recipient names being shown
  std::vector<std::string> contentParts;  // scratch: the stored content split at "#"
};

// The close guard's three values: at most one window carries the guard's procedure.
struct CloseGuardState {
  VoteHandle guardedWindow = 0;
  std::intptr_t savedProcedure = 0;
  std::int32_t closeAllowed = 0;
};

struct CallContext {
  // Set by the opening exports.
  VoteHandle mysql = 0;
  std::string employee;
  std::string menu;
  std::int32_t latestBallotId = 0;
  std::string editorMode;
  std::string permission;

  // Working values of the windows.
  float verticalSplitterRatio = 0.0f;
  std::int32_t availablePaneHeight = 0;
  std::int32_t currentBallotId = 0;
  std::string tallyNamedFlag;
  CloseGuardState closeGuard;
  EditorState editor;

  // The GB18030 texts last handed to the host; they stay valid until replaced.
  std::string versionTextResult;
  std::string interfaceTextResult;
};

CallContext& callContext();

// Whether the permission text of the call context holds the right (exact substring).
bool holdsRight(std::string_view right);

// Names the routine about to call the host: the location code with the call context's employee
// number and the module version.
void reportLocation(std::string_view location);

// Runs the statement on the call context's connection; when it fails, shows the host message
// failureMessage and returns false.
bool executeOrShow(std::string_view statement, std::string_view failureMessage);

}  // namespace vote
