#pragma once

struct Window;

// The Click of Command16: the protocol listed into List1.
void Command16_Click(Window& window);

// The Click of Command17: the list closed and emptied.
void Command17_Click(Window& window);
