/*
 * Uses stat, which follows links; a name that stat cannot reach gives false.
 */
#include "app/stream_name.h"

#include <sys/stat.h>

namespace mlfq {

bool names_a_stream(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

} // namespace mlfq
