#pragma once

struct Window;

// The sign-in prompt; StudentName := what it returned (empty on Cancel). A name longer than a
// protocol slot holds is not taken: the student is told how long a name may be and asked again,
// with the shortened form offered.
void AskStudentName(Window& window);
