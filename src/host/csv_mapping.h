// A file mapped into memory for reading, and giving back the pages of a mapping once read.
#pragma once

#include <cstddef>
#include <string>

namespace host::csv {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps a regular file; false with the system's reason when it cannot.
  bool Open(const std::string& path, std::string* reason);
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Asks for the memory of a large block that is about to be filled to be given in large pages:
// far fewer page faults while it is filled. Advice only.
void AdviseLargePages(void* begin, std::size_t bytes);

// Drops the whole pages inside [begin, end) of a read-only file mapping from the process's
// resident memory; they are read again from the page cache if touched later.
void ReleasePages(const char* begin, const char* end);

}  // namespace host::csv
