// Calls a function with 32-bit arguments pushed right to left and tells how far the stack
// pointer moved over the call: 0 when the function removed its arguments (stdcall), minus
// their size when it left them (cdecl).
#include <cstdint>

extern "C" std::int32_t vote_stack_change(const void* function, const std::intptr_t* arguments, std::int32_t count);

asm(R"(
  .text
  .globl _vote_stack_change
_vote_stack_change:
  push %ebx
  push %esi
  push %edi
  mov %esp, %esi
  mov 16(%esi), %eax
  mov 20(%esi), %edx
  mov 24(%esi), %ecx
1:
  test %ecx, %ecx
  jz 2f
  dec %ecx
  push (%edx,%ecx,4)
  jmp 1b
2:
  call *%eax
  mov %esp, %eax
  sub %esi, %eax
  mov %esi, %esp
  pop %edi
  pop %esi
  pop %ebx
  ret
)");
