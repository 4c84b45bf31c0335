#pragma once

struct Window;

// The sign-in prompt; StudentName := what it returned (empty on Cancel).
void AskStudentName(Window& window);
