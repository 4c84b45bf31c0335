#include "window/ProtocolView.h"

// Placeholder bodies: replaced by the real handlers.
void Command16_Click(Window&) {}
void Command17_Click(Window&) {}
