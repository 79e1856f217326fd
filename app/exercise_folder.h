// Putting an exercise set into its folder whole. The set is first written into a new
// hidden folder: beside the target when the target is not there yet, and then renamed
// into place; inside it when it is, and then each file renamed into place with every
// signal held back, every step undone on a failure. Either way an interruption or a
// failure leaves the older set or the new one, never a mix, and no temporary folder.
//
// A folder that already holds files keeps every one the set did not write: the set lists
// its files in a hidden file of its own, `exercise_manifest_name`, and a later set
// replaces only those (removing the ones it has no place for), never a symbolic link and
// never a name some other program or person put there.
#pragma once

#include "course/exercise_files.h"

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <variant>
#include <vector>

namespace mlfq {

inline constexpr char exercise_manifest_name[] = ".mlfq-conjunto";

// What placing a set will do, found before anything is written.
struct ExerciseFolderPlan {
    std::string folder; // as given, without a trailing slash
    bool exists = false;
    std::vector<std::string> stale;           // the older set's files the new one drops
    std::map<std::string, mode_t> kept_modes; // the older set's files replaced, their modes
};

// Why a set cannot be placed, in words, with the exit status.
struct FolderProblem {
    int status = 0;
    std::string message;
};

// Checks that `folder` can take a set of files named `names` (the manifest not among
// them): a folder, or a missing one in a folder that is there, replacing none but the
// older set's files.
std::variant<ExerciseFolderPlan, FolderProblem>
plan_exercise_folder(const std::string& folder, const std::vector<std::string>& names);

// Writes the set as planned; nothing, or why not (the older set, if any, then as it was).
std::optional<FolderProblem> place_exercise_set(const ExerciseFolderPlan& plan,
                                                std::vector<NamedDocument> files);

} // namespace mlfq
