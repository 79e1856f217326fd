#include "app/exercise_folder.h"

#include "app/output_file.h"
#include "course/class_check.h"
#include "course/exercise_index.h"
#include "util/byte_text.h"
#include "util/catalogue.h"
#include "util/exit_status.h"
#include "util/write_all.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace mlfq {

namespace {

// The manifest's first line; then one file name a line.
constexpr std::string_view manifest_heading = "# mlfq --exercicios: arquivos deste conjunto\n";
// The largest manifest read: a set of the most exercises lists about 20 KB.
constexpr off_t max_manifest_size = 1 << 20;
// The most names in the way a refusal lists.
constexpr std::size_t max_names_told = 8;
// The folder inside the temporary one where the older set's files wait to be removed.
constexpr char older_files[] = "anterior";

std::string without_trailing_slash(std::string folder) {
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.pop_back();
    return folder;
}

std::string parent_of(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

std::string base_of(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

FolderProblem cannot_write(const std::string& name, int error) {
    return {exit_cannot_create, cannot_write_message(name, error)};
}

// A name a manifest may list: a file right in the folder.
bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name != exercise_manifest_name &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// A file of the folder's that this user wrote, read whole: a regular file, not a link,
// within the bound. Nothing otherwise; `missing` tells whether it is not there at all.
std::optional<std::string> own_file(int folder_fd, const char* name, bool& missing) {
    const int fd =
        ::openat(folder_fd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0)
        return std::nullopt;
    std::optional<std::string> text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        info.st_size <= max_manifest_size) {
        text.emplace(static_cast<std::size_t>(info.st_size), '\0');
        if (::read(fd, text->data(), text->size()) != static_cast<ssize_t>(text->size()))
            text.reset();
    }
    ::close(fd);
    return text;
}

// The lines of `text` after its first, `heading`.
std::vector<std::string_view> lines_after(std::string_view text, std::string_view heading) {
    std::vector<std::string_view> lines;
    for (std::size_t at = heading.size(); at < text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The files the older set in `folder` wrote, or nothing when the folder holds no set of
// this user's (a manifest that is a link, or another user's, is not ours). A set written
// before sets kept a manifest is known by its index: the sheets it lists, the index and
// the bank.
std::optional<std::set<std::string>> older_set(int folder_fd) {
    bool missing = false;
    std::set<std::string> names;
    if (const auto manifest = own_file(folder_fd, exercise_manifest_name, missing)) {
        if (!manifest->starts_with(manifest_heading))
            return std::nullopt;
        for (const std::string_view name : lines_after(*manifest, manifest_heading))
            if (plain_name(name))
                names.emplace(name);
        return names;
    }
    if (!missing)
        return std::nullopt;
    const auto index = own_file(folder_fd, exercise_index_name, missing);
    if (index && is_exercise_index_header(index->substr(0, index->find('\n')))) {
        // numero,semente,link,folha,gabarito,iguais in any language, read as CSV (iguais
        // may hold commas).
        const auto records = csv_records(*index);
        for (std::size_t i = 1; i < records.size(); ++i)
            for (const std::size_t column : {static_cast<std::size_t>(IndexColumn::sheet),
                                             static_cast<std::size_t>(IndexColumn::key)})
                if (column < records[i].size() && plain_name(records[i][column]))
                    names.emplace(records[i][column]);
        names.emplace(exercise_index_name);
        names.emplace(exercise_bank_name);
        return names;
    }
    if (!index || !index->starts_with(exercise_index_heading))
        return std::nullopt;
    for (std::string_view line : lines_after(*index, exercise_index_heading)) {
        // numero,semente,link,folha,gabarito: the link may hold commas, the names do not.
        const std::size_t key = line.rfind(',');
        const std::size_t sheet = key == 0 || key == std::string_view::npos
                                      ? std::string_view::npos
                                      : line.rfind(',', key - 1);
        if (sheet == std::string_view::npos)
            continue;
        for (const std::string_view name :
             {line.substr(sheet + 1, key - sheet - 1), line.substr(key + 1)})
            if (plain_name(name))
                names.emplace(name);
    }
    names.emplace(exercise_index_name);
    names.emplace(exercise_bank_name);
    return names;
}

// The descriptors and names of one placement, closed and removed whatever happens.
class Placement {
public:
    Placement(const ExerciseFolderPlan& plan, const std::vector<NamedDocument>& files)
        : plan_(plan), files_(files) {}
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;
    ~Placement() {
        with_signals_blocked([&] {
            remove_temporary();
            return 0;
        });
        for (int fd : {older_fd_, temporary_fd_, parent_fd_})
            if (fd >= 0)
                ::close(fd);
    }

    std::optional<FolderProblem> run() {
        const std::string parent = plan_.exists ? plan_.folder : parent_of(plan_.folder);
        parent_fd_ = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (parent_fd_ < 0)
            return cannot_write(plan_.folder, errno);
        for (const NamedDocument& f : files_) {
            names_ += f.name;
            names_ += '\0';
        }
        if (const int error = make_temporary(parent))
            return cannot_write(plan_.folder, error);
        for (const NamedDocument& f : files_)
            if (const int error = write_file(f))
                return cannot_write(plan_.folder + "/" + f.name, error);
        // Once for the whole set, so that what is renamed into place is on the disk.
        if (::syncfs(temporary_fd_) != 0)
            return cannot_write(plan_.folder, errno);
        // Put in place and the temporary folder let go with no signal between.
        const int error = with_signals_blocked([&] {
            const int moved = plan_.exists ? move_files_in() : move_folder_in();
            remove_temporary();
            return moved;
        });
        if (error != 0)
            return cannot_write(plan_.folder, error);
        return std::nullopt;
    }

private:
    // A hidden name in the parent that fits its name limit whenever the folder's does.
    std::string temporary_pattern(const std::string& parent) const {
        if (plan_.exists)
            return parent + "/" + exercise_manifest_name + ".XXXXXX";
        std::string base = base_of(plan_.folder);
        long limit = ::pathconf(parent.c_str(), _PC_NAME_MAX);
        if (limit <= 8)
            limit = NAME_MAX;
        base.resize(std::min(base.size(), static_cast<std::size_t>(limit) - 8));
        return parent + "/." + base + ".XXXXXX";
    }

    int make_temporary(const std::string& parent) {
        std::string pattern = temporary_pattern(parent);
        return with_signals_blocked([&] {
            if (::mkdtemp(pattern.data()) == nullptr)
                return errno;
            temporary_name_ = base_of(pattern);
            temporary_fd_ = ::openat(parent_fd_, temporary_name_.c_str(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (temporary_fd_ < 0) {
                const int error = errno;
                ::unlinkat(parent_fd_, temporary_name_.c_str(), AT_REMOVEDIR);
                temporary_name_.clear();
                return error;
            }
            hold_temporary_folder(parent_fd_, temporary_name_.c_str(), temporary_fd_, names_);
            return 0;
        });
    }

    int write_file(const NamedDocument& f) const {
        const int fd = ::openat(temporary_fd_, f.name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return errno;
        int error = 0;
        const auto kept = plan_.kept_modes.find(f.name);
        if (kept != plan_.kept_modes.end() && ::fchmod(fd, kept->second & 07777) != 0)
            error = errno;
        if (error == 0)
            error = write_all(fd, f.content);
        if (::close(fd) != 0 && error == 0 && errno != EINTR)
            error = errno;
        return error;
    }

    // A folder that was not there: the new one renamed to its name, with the permissions
    // a folder made the usual way would have.
    int move_folder_in() {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        if (::fchmod(temporary_fd_, 0777 & ~mask) != 0)
            return errno;
        if (::renameat(parent_fd_, temporary_name_.c_str(), parent_fd_,
                       base_of(plan_.folder).c_str()) != 0)
            return errno;
        placed_whole_ = true;
        ::fsync(parent_fd_);
        return 0;
    }

    // One move in the folder: a new file in (the older one it replaces, if any, out first),
    // or an older file out.
    struct Move {
        std::string name;
        bool in = false;
        bool older_out = false, new_in = false; // what was done
    };

    // A folder that was there: each older file of the set moved out, each new one in, the
    // manifest last; on a failure everything moved back.
    int move_files_in() {
        if (::mkdirat(temporary_fd_, older_files, 0700) != 0)
            return errno;
        older_fd_ = ::openat(temporary_fd_, older_files, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (older_fd_ < 0)
            return errno;
        for (std::size_t i = 0; i + 1 < files_.size(); ++i)
            moves_.push_back({files_[i].name, true});
        for (const std::string& name : plan_.stale)
            moves_.push_back({name, false});
        moves_.push_back({files_.back().name, true});
        int error = 0;
        for (Move& m : moves_) {
            if (::renameat(parent_fd_, m.name.c_str(), older_fd_, m.name.c_str()) == 0)
                m.older_out = true;
            else if (errno != ENOENT)
                error = errno;
            if (error == 0 && m.in) {
                if (::renameat(temporary_fd_, m.name.c_str(), parent_fd_, m.name.c_str()) == 0)
                    m.new_in = true;
                else
                    error = errno;
            }
            if (error != 0)
                break;
        }
        if (error != 0) {
            for (auto m = moves_.rbegin(); m != moves_.rend(); ++m) {
                if (m->new_in &&
                    ::renameat(parent_fd_, m->name.c_str(), temporary_fd_, m->name.c_str()) == 0)
                    m->new_in = false;
                if (m->older_out &&
                    ::renameat(older_fd_, m->name.c_str(), parent_fd_, m->name.c_str()) == 0)
                    m->older_out = false;
            }
            return error;
        }
        ::fsync(parent_fd_);
        return 0;
    }

    // The temporary folder and what is left in it, once nothing in it is wanted.
    void remove_temporary() {
        if (temporary_name_.empty())
            return;
        if (older_fd_ >= 0) {
            for (const Move& m : moves_)
                if (m.older_out)
                    ::unlinkat(older_fd_, m.name.c_str(), 0);
            ::unlinkat(temporary_fd_, older_files, AT_REMOVEDIR);
        }
        if (!placed_whole_) {
            for (const NamedDocument& f : files_)
                ::unlinkat(temporary_fd_, f.name.c_str(), 0);
            ::unlinkat(parent_fd_, temporary_name_.c_str(), AT_REMOVEDIR);
        }
        let_go_temporary_folder();
        temporary_name_.clear();
    }

    const ExerciseFolderPlan& plan_;
    const std::vector<NamedDocument>& files_;
    std::string names_; // each file's name ended by a NUL, for the signal handler
    std::string temporary_name_;
    int parent_fd_ = -1, temporary_fd_ = -1, older_fd_ = -1;
    std::vector<Move> moves_;
    bool placed_whole_ = false;
};

std::string manifest(const std::vector<NamedDocument>& files) {
    std::string text(manifest_heading);
    for (const NamedDocument& f : files) {
        text += f.name;
        text += '\n';
    }
    return text;
}

} // namespace

std::variant<ExerciseFolderPlan, FolderProblem>
plan_exercise_folder(const std::string& given, const std::vector<std::string>& names) {
    ExerciseFolderPlan plan;
    plan.folder = without_trailing_slash(given);
    struct stat info {};
    if (::stat(plan.folder.c_str(), &info) != 0) {
        if (errno != ENOENT)
            return cannot_write(plan.folder, errno);
        const std::string parent = parent_of(plan.folder);
        if (::stat(parent.c_str(), &info) != 0)
            return cannot_write(plan.folder, errno);
        if (!S_ISDIR(info.st_mode))
            return cannot_write(plan.folder, ENOTDIR);
        if (::faccessat(AT_FDCWD, parent.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
            return cannot_write(plan.folder, errno);
        return plan;
    }
    if (!S_ISDIR(info.st_mode))
        return cannot_write(plan.folder, ENOTDIR);
    plan.exists = true;
    const int fd = ::open(plan.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) != 0) {
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        return cannot_write(plan.folder, error);
    }
    const auto older = older_set(fd);
    std::vector<std::string> all = names;
    all.emplace_back(exercise_manifest_name);
    std::string foreign; // the names in the way, quoted, one after another, the first few
    std::size_t in_the_way = 0;
    for (const std::string& name : all) {
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool ours =
            S_ISREG(info.st_mode) &&
            (name == exercise_manifest_name ? older.has_value() : older && older->contains(name));
        if (ours) {
            plan.kept_modes[name] = info.st_mode;
        } else if (++in_the_way <= max_names_told) {
            foreign += foreign.empty() ? "\"" : ", \"";
            foreign += printable_text(name) + "\"";
        } else if (in_the_way == max_names_told + 1) {
            foreign += ", ...";
        }
    }
    if (older)
        for (const std::string& name : *older)
            if (std::find(names.begin(), names.end(), name) == names.end() &&
                ::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISREG(info.st_mode))
                plan.stale.push_back(name);
    ::close(fd);
    if (!foreign.empty())
        return FolderProblem{
            exit_cannot_create,
            tr_format("nada gravado: \"%s\" já tem arquivos que nenhum conjunto de exercícios "
                      "gravou, e eles não serão substituídos: %s; escolha outra pasta com --pasta",
                      printable_text(plan.folder), foreign)};
    return plan;
}

std::optional<FolderProblem> place_exercise_set(const ExerciseFolderPlan& plan,
                                                std::vector<NamedDocument> files) {
    files.push_back({exercise_manifest_name, manifest(files)});
    Placement placement(plan, files);
    return placement.run();
}

} // namespace mlfq
