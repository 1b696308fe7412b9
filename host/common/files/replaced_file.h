#pragma once
// A file written while a run goes and put in place when it ends, as write_file puts a dump: the
// text goes to a new file of a unique name next to it, renamed over it at the end, so the old
// file stays whole until then and a run that dies leaves its text so far beside it. What is
// not a regular file (a FIFO, a device, a symbolic link) is written through; "-" is standard
// output.

#include <string>

namespace host {

class ReplacedFile {
 public:
  // Throws DumpError (write_file.h) naming the file when it cannot be made.
  explicit ReplacedFile(const std::string& path);
  // A file never put in place is put in place with what it holds: a run that ends early keeps
  // what it wrote.
  ~ReplacedFile();
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  // Each piece goes out as it comes. Throws DumpError when the system refuses it.
  void write(const std::string& text);
  // Closes the file and puts it in place; throws DumpError naming the file.
  void put_in_place();

 private:
  std::string path_;
  std::string temporary_;  // empty: written through
  int fd_ = -1;
  bool placed_ = false;
};

}  // namespace host
