#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace dv {

// A single-producer, single-consumer ring of floats without locks: the main thread writes
// mixed sound, the device thread reads it.
class SampleRing {
 public:
  // Capacity is rounded up to a power of two.
  explicit SampleRing(size_t capacity);

  size_t capacity() const { return buffer_.size(); }
  // Floats written and not yet read; either side may ask.
  size_t filled() const;
  // Producer: writes up to `count` floats; how many went in.
  size_t write(const float* data, size_t count);
  // Consumer: reads up to `count` floats; how many came out.
  size_t read(float* data, size_t count);

 private:
  std::vector<float> buffer_;
  size_t mask_;
  std::atomic<size_t> head_{0};  // total written; only the producer stores it
  std::atomic<size_t> tail_{0};  // total read; only the consumer stores it
};

}  // namespace dv
