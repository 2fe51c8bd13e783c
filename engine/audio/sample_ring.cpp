/*
 * Passes floats between two threads through two running totals, which the mask turns into buffer
 * positions. Each side loads its own total relaxed and the other's with acquire. It stores its own
 * with release only after copying, so the other side cannot see a total ahead of the data.
 */
#include "engine/audio/sample_ring.h"

#include <algorithm>

namespace dv {

namespace {
size_t powerOfTwoAtLeast(size_t n) {
  size_t p = 1;
  while (p < n) p <<= 1;
  return p;
}
}  // namespace

SampleRing::SampleRing(size_t capacity)
    : buffer_(powerOfTwoAtLeast(capacity < 2 ? 2 : capacity)), mask_(buffer_.size() - 1) {}

size_t SampleRing::filled() const {
  return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
}

size_t SampleRing::write(const float* data, size_t count) {
  const size_t head = head_.load(std::memory_order_relaxed);
  const size_t tail = tail_.load(std::memory_order_acquire);
  const size_t n = std::min(count, buffer_.size() - (head - tail));
  const size_t start = head & mask_;
  // With 8 slots, head 14 and room for 4 floats, start is 6: two go to the end and two to index 0.
  const size_t first = std::min(n, buffer_.size() - start);
  std::copy(data, data + first, buffer_.begin() + start);
  std::copy(data + first, data + n, buffer_.begin());
  head_.store(head + n, std::memory_order_release);
  return n;
}

size_t SampleRing::read(float* data, size_t count) {
  const size_t tail = tail_.load(std::memory_order_relaxed);
  const size_t head = head_.load(std::memory_order_acquire);
  const size_t n = std::min(count, head - tail);
  const size_t start = tail & mask_;
  const size_t first = std::min(n, buffer_.size() - start);
  std::copy(buffer_.begin() + start, buffer_.begin() + start + first, data);
  std::copy(buffer_.begin(), buffer_.begin() + (n - first), data + first);
  tail_.store(tail + n, std::memory_order_release);
  return n;
}

}  // namespace dv
