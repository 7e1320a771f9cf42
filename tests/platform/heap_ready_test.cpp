#include "platform/heap_ready.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tintaro {
namespace {

constexpr std::size_t kSpare = std::size_t{512} << 10;

long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

std::size_t pageSize() {
  return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Fills `bytes` of new blocks, small enough to come from the heap's top, with one byte a
// page, and counts the page faults that takes.
long faultsFillingNewBlocks(std::size_t bytes) {
  constexpr std::size_t kBlock = 16 << 10;
  const std::size_t page = pageSize();
  std::vector<char*> blocks;
  blocks.reserve(bytes / kBlock);
  const long before = minorFaults();
  for (std::size_t filled = 0; filled < bytes; filled += kBlock) {
    auto* const block = static_cast<volatile char*>(std::malloc(kBlock));
    for (std::size_t offset = 0; offset < kBlock; offset += page) {
      block[offset] = 1;
    }
    blocks.push_back(const_cast<char*>(block));
  }
  const long faults = minorFaults() - before;
  for (char* block : blocks) {
    std::free(block);
  }
  return faults;
}

// The parent's pages stay write-protected after a child has come and gone.
void forkAndReap() {
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
}

class HeapReadyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_readied = readyHeap(kSpare);
    if (m_readied == 0) {
      GTEST_SKIP() << "the allocator here does not serve the heap (address sanitizer)";
    }
  }

  std::size_t m_readied = 0;
};

TEST_F(HeapReadyTest, TheWholeHeapIsPresentWithSpareRoomAtItsTop) {
  EXPECT_GE(m_readied, kSpare);
  const std::size_t page = pageSize();
  std::vector<unsigned char> resident(m_readied / page);
  // The vector fits in the spare room: the heap ends where it did.
  auto* const end = static_cast<char*>(sbrk(0));
  ASSERT_EQ(mincore(end - m_readied, m_readied, resident.data()), 0);
  std::size_t missing = 0;
  for (const unsigned char flags : resident) {
    missing += (flags & 1U) == 0 ? 1 : 0;
  }
  EXPECT_EQ(missing, 0U) << "of " << resident.size() << " pages";
}

TEST_F(HeapReadyTest, TheSpareRoomStaysAfterLargeBlocksAreFreed) {
  // A free leaves the spare room at the top; the heap shrinks no further.
  std::vector<void*> blocks;
  for (int i = 0; i < 8; ++i) {
    blocks.push_back(std::malloc(kSpare / 16));
  }
  for (void* block : blocks) {
    std::free(block);
  }
  EXPECT_LT(faultsFillingNewBlocks(kSpare / 2), static_cast<long>(kSpare / pageSize() / 8));
}

TEST_F(HeapReadyTest, AfterAForkTheHeapIsWritableAgainWithoutAFaultPerPage) {
  const long pages = static_cast<long>(kSpare / pageSize());

  forkAndReap();
  const long withoutReadying = faultsFillingNewBlocks(kSpare / 2);

  forkAndReap();
  ASSERT_GT(readyHeap(kSpare), 0U);
  const long afterReadying = faultsFillingNewBlocks(kSpare / 2);

  EXPECT_GE(withoutReadying, pages / 4) << "a fork write-protects the heap";
  EXPECT_LT(afterReadying, pages / 16);
}

}  // namespace
}  // namespace tintaro
