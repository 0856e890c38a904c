#pragma once
// Releasing files that were replaced or removed without waiting for it.
//
// When the last descriptor of a file that no name leads to any more is
// closed, the file system frees its blocks; on a disk mounted with online
// discard that close waits until the disk has been told (several
// milliseconds for a picture of a few megabytes, every time a working file
// is replaced). The writers hold such a file open across the rename and
// hand the descriptor over here: one thread of its own closes them, in the
// order given.

namespace qiro::FileRelease {

// Closes fd on the release thread (at once, on this one, when that thread
// cannot be started). fd must not be used afterwards.
void closeLater(int fd);

// Returns once every descriptor given so far is closed.
void wait();

} // namespace qiro::FileRelease
