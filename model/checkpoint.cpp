/*
 * Deep-copies the scheduler state list by list, and lets StateCopy own, hand over, restore or
 * measure such a copy. copy_state first assigns every counter and setting at once, then clears
 * every pointer and rebuilds each list node by node from the record pools, each process copy
 * carrying its own burst list. StateCopy holds one such state: a move hands its records over and
 * resets the source, copy_into rebuilds a fresh copy into a target, and bytes sums node sizes.
 */
#include "model/checkpoint.h"

#include "model/record_memory.h"

namespace mlfq {

namespace {

// A copy of one node, its link left for the caller.
Burst* copy_node(const Burst& from) {
    Burst* node = new_burst_node();
    *node = from;
    node->next = nullptr;
    return node;
}

FinishedProcess* copy_node(const FinishedProcess& from) {
    FinishedProcess* node = new_finished_node();
    *node = from;
    node->next = nullptr;
    return node;
}

// Declared ahead so that the Process copy below can copy its burst list with it.
template <class Node>
Node* copy_list(const Node* head);

Process* copy_node(const Process& from) {
    Process* node = new_process_node();
    *node = from;
    node->next = nullptr;
    node->bursts = nullptr; // set before the next allocation can end the program
    node->bursts = copy_list(from.bursts);
    return node;
}

// A copy of a whole list, head node included; an absent list stays absent.
template <class Node>
Node* copy_list(const Node* head) {
    if (head == nullptr)
        return nullptr;
    Node* copy = copy_node(*head);
    // A tail pointer makes each append constant time: a three-node list costs three copy_node
    // calls and no rewalk.
    Node* tail = copy;
    for (const Node* node = head->next; node != nullptr; node = node->next) {
        tail->next = copy_node(*node);
        tail = tail->next;
    }
    return copy;
}

template <class Node>
std::size_t list_bytes(const Node* head) {
    std::size_t bytes = 0;
    for (const Node* node = head; node != nullptr; node = node->next)
        bytes += sizeof(Node);
    return bytes;
}

std::size_t process_list_bytes(const Process* head) {
    std::size_t bytes = 0;
    for (const Process* node = head; node != nullptr; node = node->next)
        bytes += sizeof(Process) + list_bytes(node->bursts);
    return bytes;
}

void copy_state(const SchedulerState& from, SchedulerState& to) {
    // Counters, clock and rules are copied here; the list pointers still lead into `from` until
    // cleared below.
    to = from;
    // Every pointer is replaced before the first allocation, so that a failure leaves
    // nothing shared with `from`.
    to.running = nullptr;
    to.not_dispatched = nullptr;
    for (Process*& queue : to.ready)
        queue = nullptr;
    to.io_queue = nullptr;
    to.finished = nullptr;

    to.not_dispatched = copy_list(from.not_dispatched);
    for (std::size_t level = 0; level < std::size(from.ready); ++level)
        to.ready[level] = copy_list(from.ready[level]);
    to.io_queue = copy_list(from.io_queue);
    to.finished = copy_list(from.finished);
    if (from.running != nullptr)
        to.running = copy_node(*from.running); // off every list: copied alone
}

} // namespace

StateCopy::StateCopy(const SchedulerState& from) {
    copy_state(from, state_);
}

StateCopy::~StateCopy() {
    release_state(state_);
}

StateCopy::StateCopy(StateCopy&& other) noexcept : state_(other.state_) {
    // Resetting the source keeps the two from sharing records, so its destructor cannot release
    // what this one now holds.
    other.state_ = SchedulerState{};
}

StateCopy& StateCopy::operator=(StateCopy&& other) noexcept {
    // On self-assignment, releasing first would free the very records about to be taken.
    if (this != &other) {
        release_state(state_);
        state_ = other.state_;
        other.state_ = SchedulerState{};
    }
    return *this;
}

void StateCopy::copy_into(SchedulerState& into) const {
    release_state(into);
    copy_state(state_, into);
}

void StateCopy::move_into(SchedulerState& into) {
    release_state(into);
    into = state_;
    state_ = SchedulerState{};
}

std::size_t StateCopy::bytes() const {
    std::size_t bytes = process_list_bytes(state_.not_dispatched);
    for (const Process* queue : state_.ready)
        bytes += process_list_bytes(queue);
    bytes += process_list_bytes(state_.io_queue) + list_bytes(state_.finished);
    // The running process is on no list, so it is counted here on its own.
    if (state_.running != nullptr)
        bytes += sizeof(Process) + list_bytes(state_.running->bursts);
    return bytes;
}

} // namespace mlfq
