/*
 * Exercises the program's file routines against an emulated DOS whose directory is a temporary
 * host directory. Test data goes in and comes out through host streams, while the routines under
 * test see file names and buffers at far addresses. A watcher records the reads that DOS is asked
 * for, so the tests can check how a file is split into transfers as well as its contents. Data
 * beyond 64 KB runs on from the back buffer into the video window segment.
 */
#include "src/runtime/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "src/frame/instance.h"
#include "src/runtime/malloc.h"
#include "tests/program_test.h"
#include "tests/temp_dir.h"

namespace zorban {
namespace {

namespace fs = std::filesystem;

constexpr pc::FarAddr kData{0x0000, kBackBufferSegment};
// Injected as the DOS error code, so the test can recognise it in what read_file returns.
constexpr u16 kReadFault = 0x1E;

class FilesTest : public ProgramTest {
 protected:
  void SetUp() override {
    pc.dos.set_directory(temp.path().string());
    // DOS find-first puts its result in the DTA, and open_file searches for the name before
    // opening it.
    set_dta_buffer();
    // The arena has to be prepared before the name buffer below is allocated from it.
    init_mem();
    name_area = {zorban::malloc(64), kDataSegment};
    pc.dos.files.watch_transfers([this](const pc::DosFiles::Transfer& t) {
      // 0x3F is the DOS read function. The requested count is kept, not the count delivered, so
      // empty and failed reads are listed too.
      if (t.function == 0x3F) reads_.push_back({t.requested, t.buffer});
    });
  }

  static void write_host_file(const fs::path& path, const std::vector<u8>& bytes) {
    // The stream is a temporary, so the file is flushed and closed before the function returns and
    // the program can open it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  static std::vector<u8> read_host_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The i / 251 term breaks the 256-byte period of i * 7. Bytes 32768 apart differ by 130 or 131,
  // so two swapped or repeated pieces of a block cannot pass for the right data.
  static std::vector<u8> pattern(size_t n) {
    std::vector<u8> bytes(n);
    for (size_t i = 0; i < n; ++i) bytes[i] = u8(i * 7 + i / 251);
    return bytes;
  }
  // Puts the text in the one shared name buffer and returns its address, which is the same for
  // each call; a new name overwrites the last. With the terminator it must fit in 64 bytes.
  pc::FarAddr name(const std::string& text) {
    std::memcpy(data_segment_record<char>(name_area.offset), text.c_str(), text.size() + 1);
    return name_area;
  }
  struct Read {
    u16 count;
    pc::FarAddr buffer;
    friend bool operator==(const Read&, const Read&) = default;
  };
  const std::vector<Read>& reads() const { return reads_; }

  testing_support::TempDir temp;
  pc::FarAddr name_area;
  std::vector<Read> reads_;
};

TEST_F(FilesTest, OpenFileFindsOnlyNormalFilesOfTheDirectory) {
  write_host_file(temp.path() / "panel.pcx", {1, 2, 3});
  write_host_file(temp.path() / ".hidden.pcx", {1});
  fs::create_directory(temp.path() / "pictures.pcx");
  write_host_file(temp.path() / "pictures.pcx" / "inner.pcx", {1});
  struct Case {
    const char* name;
    bool opens;
  };
  // clang-format off
  const Case cases[] = {
    {"panel.pcx",               true},
    {"PANEL.PCX",               true},
    {"missing.pcx",             false},
    {".hidden.pcx",             false},
    {"pictures.pcx",            false},
    {"pictures.pcx/inner.pcx",  false},
    {"../panel.pcx",            false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name address is equal in each case, so it is cleared first to show that this call stored
    // it.
    ds().runtime.files.name_address = {};
    FileResult opened = open_file(name(c.name));
    EXPECT_EQ(opened.failed, !c.opens);
    EXPECT_EQ(ds().runtime.files.name_address, name_area);
    if (c.opens) {
      EXPECT_EQ(close_file(u16(opened.value)), FileResult{});
    } else {
      // 0x12 is the DOS code for no more files, which a search without a match returns.
      EXPECT_EQ(opened.value, 0x12u) << "refused by find-first, before any open";
    }
  }
  // DOS keeps handles 0 to 4 for the standard devices, so 5 is the first a program gets. It has
  // been closed above, and closing it again fails.
  EXPECT_TRUE(close_file(5).failed);
}

TEST_F(FilesTest, ReadFileOfOneHundredBytesIsOneRead) {
  std::vector<u8> bytes = pattern(100);
  write_host_file(temp.path() / "small.bin", bytes);
  EXPECT_EQ(read_file(name("small.bin"), kData), FileResult{});
  // The request is for the file's 100 bytes, not a full 32768, and no further read probes for the
  // end.
  EXPECT_EQ(reads(), (std::vector<Read>{{100, kData}}));
  EXPECT_EQ(u32{ds().runtime.files.file_length}, 100u);
  EXPECT_EQ(std::vector<u8>(back_buffer().begin(), back_buffer().begin() + 100), bytes);
}

TEST_F(FilesTest, ReadFileOfOneBlockIsTwoPiecesAndAnEmptyRead) {
  std::vector<u8> bytes = pattern(65536);
  write_host_file(temp.path() / "block.bin", bytes);
  EXPECT_EQ(read_file(name("block.bin"), kData), FileResult{});
  // Two pieces of 32768 use up the length, yet a read of the remaining 0 bytes still follows. By
  // then the offset has gone from 0x8000 round to 0, so the address has moved to the next segment.
  EXPECT_EQ(reads(), (std::vector<Read>{{32768, {0x0000, kBackBufferSegment}},
                                        {32768, {0x8000, kBackBufferSegment}},
                                        {0, {0x0000, kVideoWindowSegment}}}));
  EXPECT_EQ(u32{ds().runtime.files.file_length}, 65536u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back_buffer().begin()));
}

TEST_F(FilesTest, WriteFileRoundTrip) {
  std::vector<u8> bytes = pattern(65536 + 100);
  // The source is laid out as write_file walks it: 65536 bytes in the back buffer, then the last
  // 100 at the start of the video window.
  std::copy_n(bytes.begin(), 65536, back_buffer().begin());
  std::copy_n(bytes.begin() + 65536, 100, pc.far_ptr({0, kVideoWindowSegment}, 100));
  // The host name is in capitals while the program asks for out.bin, so the write has to find this
  // file regardless of case.
  write_host_file(temp.path() / "OUT.BIN", {9, 9, 9});

  EXPECT_EQ(write_file(name("out.bin"), kData, u32(bytes.size())), FileResult{});
  EXPECT_EQ(u32{ds().runtime.files.file_length}, bytes.size());
  EXPECT_EQ(read_host_file(temp.path() / "OUT.BIN"), bytes) << "the existing file, truncated";

  // Both buffers are cleared so that the comparisons below can match only what read_file brings
  // back.
  back_buffer().fill(0);
  std::fill_n(pc.far_ptr({0, kVideoWindowSegment}, 100), 100, u8(0));
  EXPECT_EQ(read_file(name("OUT.BIN"), kData), FileResult{});
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 65536, back_buffer().begin()));
  const u8* rest = pc.far_ptr({0, kVideoWindowSegment}, 100);
  EXPECT_TRUE(std::equal(bytes.begin() + 65536, bytes.end(), rest));
}

TEST_F(FilesTest, CreatePutAndMoveThePointer) {
  FileResult created = create_file(name("new.bin"));
  ASSERT_FALSE(created.failed);
  u16 handle = u16(created.value);
  std::vector<u8> bytes = pattern(300);
  std::copy(bytes.begin(), bytes.end(), back_buffer().begin());
  EXPECT_EQ(put_bytes(handle, 300, kData), (FileResult{false, 300}));
  // The second argument acts as the DOS seek origin: 2 goes to the end and returns 300, and 1
  // reports the current position without moving it.
  EXPECT_EQ(Move_fp(handle, 2), (FileResult{false, 300}));
  EXPECT_EQ(Move_fp(handle, 1), (FileResult{false, 300})) << "left at the end";
  // Reading at the end of the file is a success with a count of 0, not a failure.
  EXPECT_EQ(get_bytes(handle, 10, kData), (FileResult{false, 0}));
  EXPECT_EQ(Reset_fp(handle), (FileResult{false, 0}));
  EXPECT_EQ(get_bytes(handle, 10, kData), (FileResult{false, 10}));
  EXPECT_EQ(close_file(handle), FileResult{});
  EXPECT_EQ(read_host_file(temp.path() / "new.bin"), bytes);

  EXPECT_EQ(get_file_info(name("NEW.BIN")), FileResult{});
  EXPECT_EQ(u32{ds().runtime.files.file_length}, 300u);
  EXPECT_TRUE(get_file_info(name("none.bin")).failed);
}

TEST_F(FilesTest, AFailureInTheBlockLoopReachesTheCaller) {
  write_host_file(temp.path() / "block.bin", pattern(65536));
  pc.dos.files.inject_read_error(1, kReadFault);
  EXPECT_EQ(read_file(name("block.bin"), kData), (FileResult{true, kReadFault}));
  EXPECT_EQ(reads(), (std::vector<Read>{{32768, kData}})) << "nothing read after the failure";
  FileResult reopened = open_file(name("block.bin"));
  // DOS hands out the lowest free handle, so getting 5 again means that it was released.
  EXPECT_EQ(reopened, (FileResult{false, 5})) << "the failed read_file closed its file";
  close_file(5);

  // The exit runs whatever error_routine names: a reference written as raw bytes that names
  // a routine of another signature, which the routine table refuses to call, shows it was
  // reached from inside the loop.
  ds().runtime.files.error_routine = RoutineRef<ErrorRoutine>{routine::key_handler.number};
  pc.dos.files.inject_read_error(1, kReadFault);
  EXPECT_THROW(read_file(name("block.bin"), kData), pc::ProgramFault);
}

}  // namespace
}  // namespace zorban
