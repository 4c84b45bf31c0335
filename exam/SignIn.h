#pragma once

struct Window;

// The sign-in prompt; StudentName := what it returned (empty on Cancel). A name that the
// protocol would not keep as typed is not taken: one with characters that Windows-1251 cannot
// hold is asked again with those characters listed and the name offered without them; one
// longer than a protocol slot holds, with the longest length told and the shortened form offered.
void AskStudentName(Window& window);
