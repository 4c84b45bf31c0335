#pragma once

// The Windows API as the host uses it. Its macro DeleteFile (for DeleteFileW) would rename
// the host service of that name in whatever is included after it.
#include <windows.h>
#undef DeleteFile
