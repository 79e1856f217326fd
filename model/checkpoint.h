// Checkpoints of a run: deep copies of the one SchedulerState, taken every so many steps
// and put back on demand, so that going back to a step replays a few steps instead of
// the whole run.
#pragma once

#include "model/scheduler_state.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace mlfq {

// A deep copy of a SchedulerState: every list with its head node, each process with its
// bursts, the running process and every counter, in records of its own (taken from the
// same pools, so running out of memory ends through out_of_memory).
class StateCopy {
public:
    StateCopy() = default; // holds nothing
    explicit StateCopy(const SchedulerState& from);
    ~StateCopy();
    StateCopy(StateCopy&& other) noexcept;
    StateCopy& operator=(StateCopy&& other) noexcept;
    StateCopy(const StateCopy&) = delete;
    StateCopy& operator=(const StateCopy&) = delete;

    // Releases the records of `into` and makes it a copy of this one, which is kept.
    void copy_into(SchedulerState& into) const;
    // Releases the records of `into` and hands it this copy's records: cheaper than
    // copy_into for a copy used once; this copy is empty afterwards.
    void move_into(SchedulerState& into);
    // The memory its records take.
    std::size_t bytes() const;

private:
    SchedulerState state_;
};

// When checkpoints are taken and how many are kept.
struct CheckpointPolicy {
    // One every `every` clock steps: going back replays fewer than that many steps while
    // the checkpoints near the present are all kept.
    std::int64_t every = 32;
    // At most `keep` are kept (at least 4). Past that, the older half is thinned, one
    // checkpoint at a time where they lie closest together, so that older steps are
    // reached with longer replays; the first and the most recent keep / 2 always stay.
    std::size_t keep = 64;
};

// Checkpoints of kind T, each at a position (for instance a count of keys fed), in
// increasing positions.
template <class T>
class CheckpointList {
public:
    explicit CheckpointList(CheckpointPolicy policy = {})
        : policy_{policy.every < 1 ? 1 : policy.every, policy.keep < 4 ? 4 : policy.keep} {}

    const CheckpointPolicy& policy() const { return policy_; }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    // The position of the last one; the list must not be empty.
    std::size_t last_position() const { return entries_.back().first; }

    // Adds a checkpoint after every other one, thinning the older ones past the limit.
    void add(std::size_t position, T checkpoint) {
        entries_.emplace_back(position, std::move(checkpoint));
        if (entries_.size() > policy_.keep)
            thin();
    }
    // The last checkpoint at or before `position`, or null; those after it are dropped,
    // since what follows it is about to be run again.
    T* back_to(std::size_t position) {
        while (!entries_.empty() && entries_.back().first > position)
            entries_.pop_back();
        return entries_.empty() ? nullptr : &entries_.back().second;
    }
    // The last checkpoint at or before `position`, or null; nothing is dropped.
    const T* at_or_before(std::size_t position) const {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->first <= position)
                return &it->second;
        }
        return nullptr;
    }
    template <class F>
    void for_each(F&& f) const {
        for (const auto& [position, checkpoint] : entries_)
            f(position, checkpoint);
    }

private:
    // Removes the checkpoint whose neighbours lie closest together, the oldest of equals,
    // among all but the first and the most recent keep / 2.
    void thin() {
        const std::size_t last_candidate = entries_.size() - policy_.keep / 2;
        std::size_t best = 1;
        for (std::size_t i = 2; i < last_candidate; ++i) {
            if (span(i) < span(best))
                best = i;
        }
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(best));
    }
    std::size_t span(std::size_t i) const { return entries_[i + 1].first - entries_[i - 1].first; }

    CheckpointPolicy policy_;
    std::vector<std::pair<std::size_t, T>> entries_;
};

} // namespace mlfq
