#pragma once
// What the harnesses share: a Qt application object (the picture readers
// need QtGui), quiet output, and a scratch folder in memory.

#include <QByteArray>
#include <QString>

namespace qiro::fuzz {

// Once per process: the application object, Qt's messages dropped.
void setUp();
// A scratch folder of this process (on /dev/shm when there is one).
const QString& scratch();
// Writes data to a file of the scratch folder and gives its path.
QString scratchFile(const QString& name, const uint8_t* data, size_t size);

} // namespace qiro::fuzz
