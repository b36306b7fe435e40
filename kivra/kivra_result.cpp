/*
 * Maps each KivraResult to the program's exit code; several tool failures share code 2, and both
 * listing failures share code 3.
 */
#include "kivra/kivra_result.h"

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitToolMissing = 1;
constexpr int kExitToolFailed = 2;
constexpr int kExitNoListing = 3;
constexpr int kExitResultNotWritten = 4;
constexpr int kExitCancelled = 5;

}  // namespace

int ExitCodeOf(KivraResult result) {
  switch (result) {
    case KivraResult::Success: return kExitSuccess;
    case KivraResult::ToolMissing: return kExitToolMissing;
    case KivraResult::ToolNotStarted:
    case KivraResult::ToolFailed:
    case KivraResult::ToolKilled:
    case KivraResult::ToolTimedOut: return kExitToolFailed;
    case KivraResult::ListingNotCreated:
    case KivraResult::NoListing: return kExitNoListing;
    case KivraResult::ResultNotWritten: return kExitResultNotWritten;
    // Running shares code 5 with Cancelled.
    case KivraResult::Running:
    case KivraResult::Cancelled: break;
  }
  // Also reached by a value matching no case.
  return kExitCancelled;
}
