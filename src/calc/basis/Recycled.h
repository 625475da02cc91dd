// Storage of the run's big records kept from one run to the next. A run
// builds its member blocks (some 100 KB each) and its totals (some 20 MB)
// afresh; memory the process has never touched costs a page fault on
// every 4 KB of its first use, which made the first use of those records
// dearer than their contents. Their storage is kept when they go and given
// to the next ones of the same type; the records are still constructed
// and destroyed as usual, so nothing of one run is seen by the next.
#pragma once

#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

namespace vorb {

// Up to Keep freed allocations of Size bytes wait for the next one.
template <size_t Size, size_t Keep>
class RecycledStorage {
 public:
  static void* Take(size_t n) {
    if (n == Size) {
      Pool& p = Get();
      const std::lock_guard<std::mutex> lock(p.Mutex);
      if (!p.Free.empty()) {
        void* m = p.Free.back();
        p.Free.pop_back();
        return m;
      }
    }
    return ::operator new(n);
  }
  static void Give(void* m, size_t n) noexcept {
    if (!m) return;
    if (n == Size) {
      Pool& p = Get();
      const std::lock_guard<std::mutex> lock(p.Mutex);
      if (p.Free.size() < Keep) {
        p.Free.push_back(m);
        return;
      }
    }
    ::operator delete(m);
  }

 private:
  struct Pool {
    std::mutex Mutex;
    std::vector<void*> Free;
    Pool() { Free.reserve(Keep); }
  };
  // Never destroyed: a record freed while the process ends still finds it.
  static Pool& Get() {
    static Pool* pool = new Pool;
    return *pool;
  }
};

// Gives a record type's allocations the recycled storage:
//   struct Big { VORB_RECYCLED_STORAGE(Big, 8) ... };
#define VORB_RECYCLED_STORAGE(T, keep)                                                  \
  static void* operator new(size_t n) { return ::vorb::RecycledStorage<sizeof(T), keep>::Take(n); } \
  static void operator delete(void* m, size_t n) noexcept {                             \
    ::vorb::RecycledStorage<sizeof(T), keep>::Give(m, n);                               \
  }

}  // namespace vorb
