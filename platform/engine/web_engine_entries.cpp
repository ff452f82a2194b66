// The stubs that stand for the engine's functions in the program (platform/engine/web_engine.h), made
// from the list the build takes from platform's objects (web_engine_entry_list.h, generated).
//
// A stub keeps every argument register as its caller left it and jumps to the library's function
// through its slot, so the caller's arguments, variadic ones too, and its return address reach
// the function untouched. Only while the slot is null does it stop on the way: the shared first
// call saves the argument registers, loads the engine, restores them and jumps through the slot.
// The stubs are hidden: the program never offers them to the libraries as the engine's own.
#include "platform/engine/web_engine_entries.h"

#include "web_engine_entry_list.h"

namespace platform {

#define VELTRISK_WEB_ENGINE_LIBRARY(index, soname) soname,
const char* const kWebEngineLibraries[] = {VELTRISK_WEB_ENGINE_LIBRARIES(VELTRISK_WEB_ENGINE_LIBRARY)};
const std::size_t kWebEngineLibraryCount = VELTRISK_WEB_ENGINE_LIBRARY_COUNT;

#define VELTRISK_WEB_ENGINE_ENTRY(index, library, name) {#name, library},
const WebEngineEntry kWebEngineEntries[] = {VELTRISK_WEB_ENGINE_ENTRIES(VELTRISK_WEB_ENGINE_ENTRY)};
const std::size_t kWebEngineEntryCount = VELTRISK_WEB_ENGINE_ENTRY_COUNT;

}  // namespace platform

#define VELTRISK_TEXT(x) #x
#define VELTRISK_NUMBER_TEXT(x) VELTRISK_TEXT(x)

// The slots' pages: the largest page the architecture's kernels use, so that the slots never
// share a page with other data.
#if defined(__x86_64__)
#define VELTRISK_SLOT_PAGE 4096
#elif defined(__aarch64__)
#define VELTRISK_SLOT_PAGE 65536
#else
#error "the engine's stubs are written for x86-64 and aarch64"
#endif
#define VELTRISK_SLOT_BYTES \
  ((VELTRISK_WEB_ENGINE_ENTRY_COUNT * 8 + VELTRISK_SLOT_PAGE - 1) / VELTRISK_SLOT_PAGE * VELTRISK_SLOT_PAGE)

const std::size_t platform::kWebEngineAddressBytes = VELTRISK_SLOT_BYTES;

// In assembly, out of the sanitizers' sight: they would pad the slots into the next page.
asm(".pushsection .bss.veltrisk_web_engine_addresses, \"aw\", %nobits\n"
    ".balign " VELTRISK_NUMBER_TEXT(VELTRISK_SLOT_PAGE) "\n"
    ".globl veltrisk_web_engine_addresses\n"
    ".hidden veltrisk_web_engine_addresses\n"
    ".type veltrisk_web_engine_addresses, %object\n"
    "veltrisk_web_engine_addresses:\n"
    ".skip " VELTRISK_NUMBER_TEXT(VELTRISK_SLOT_BYTES) "\n"
    ".size veltrisk_web_engine_addresses, .-veltrisk_web_engine_addresses\n"
    ".popsection\n");

#define VELTRISK_FUNCTION(name)   \
  ".globl " #name "\n"            \
  ".hidden " #name "\n"           \
  ".type " #name ", %function\n" #name ":\n"

#if defined(__x86_64__)

// The slot's address travels in r11, which no call passes anything in. The return address the
// caller pushed stays where it is, so the function returns straight to the caller.
#define VELTRISK_WEB_ENGINE_STUB(index, library, name)                         \
  asm(".pushsection .text\n"                                                   \
      ".p2align 4\n" VELTRISK_FUNCTION(name)                                   \
      "  endbr64\n"                                                            \
      "  movq veltrisk_web_engine_addresses+8*" #index "(%rip), %r11\n"        \
      "  testq %r11, %r11\n"                                                   \
      "  jz 1f\n"                                                              \
      "  jmpq *%r11\n"                                                         \
      "1:\n"                                                                   \
      "  leaq veltrisk_web_engine_addresses+8*" #index "(%rip), %r11\n"        \
      "  jmp veltrisk_web_engine_first_call\n"                                 \
      ".size " #name ", .-" #name "\n"                                         \
      ".popsection\n");

// Saves the integer argument registers, rax (a variadic call's count of vector registers) and the
// eight vector argument registers, 16-byte aligned for the call.
asm(".pushsection .text\n"
    ".p2align 4\n"
    ".type veltrisk_web_engine_first_call, %function\n"
    "veltrisk_web_engine_first_call:\n"
    "  .cfi_startproc\n"
    "  pushq %rbp\n"
    "  .cfi_def_cfa_offset 16\n"
    "  .cfi_offset %rbp, -16\n"
    "  movq %rsp, %rbp\n"
    "  .cfi_def_cfa_register %rbp\n"
    "  pushq %rdi\n"
    "  pushq %rsi\n"
    "  pushq %rdx\n"
    "  pushq %rcx\n"
    "  pushq %r8\n"
    "  pushq %r9\n"
    "  pushq %rax\n"
    "  pushq %r11\n"
    "  subq $128, %rsp\n"
    "  movdqa %xmm0, 0(%rsp)\n"
    "  movdqa %xmm1, 16(%rsp)\n"
    "  movdqa %xmm2, 32(%rsp)\n"
    "  movdqa %xmm3, 48(%rsp)\n"
    "  movdqa %xmm4, 64(%rsp)\n"
    "  movdqa %xmm5, 80(%rsp)\n"
    "  movdqa %xmm6, 96(%rsp)\n"
    "  movdqa %xmm7, 112(%rsp)\n"
    "  call veltrisk_web_engine_load_or_exit\n"
    "  movdqa 0(%rsp), %xmm0\n"
    "  movdqa 16(%rsp), %xmm1\n"
    "  movdqa 32(%rsp), %xmm2\n"
    "  movdqa 48(%rsp), %xmm3\n"
    "  movdqa 64(%rsp), %xmm4\n"
    "  movdqa 80(%rsp), %xmm5\n"
    "  movdqa 96(%rsp), %xmm6\n"
    "  movdqa 112(%rsp), %xmm7\n"
    "  addq $128, %rsp\n"
    "  popq %r11\n"
    "  popq %rax\n"
    "  popq %r9\n"
    "  popq %r8\n"
    "  popq %rcx\n"
    "  popq %rdx\n"
    "  popq %rsi\n"
    "  popq %rdi\n"
    "  popq %rbp\n"
    "  .cfi_def_cfa %rsp, 8\n"
    "  jmpq *(%r11)\n"
    "  .cfi_endproc\n"
    ".size veltrisk_web_engine_first_call, .-veltrisk_web_engine_first_call\n"
    ".popsection\n");

#elif defined(__aarch64__)

// The slot's address travels in x16 and the function's in x17, the registers a branch between
// modules may use and the only ones a branch-protected function takes an indirect jump from
// (the stubs' own first instruction, bti c, is that mark for a call through a pointer).
#define VELTRISK_WEB_ENGINE_STUB(index, library, name)                         \
  asm(".pushsection .text\n"                                                   \
      ".p2align 2\n" VELTRISK_FUNCTION(name)                                   \
      "  hint #34\n"                                                           \
      "  adrp x16, veltrisk_web_engine_addresses+8*" #index "\n"               \
      "  add x16, x16, :lo12:veltrisk_web_engine_addresses+8*" #index "\n"     \
      "  ldar x17, [x16]\n"                                                    \
      "  cbz x17, veltrisk_web_engine_first_call\n"                            \
      "  br x17\n"                                                             \
      ".size " #name ", .-" #name "\n"                                         \
      ".popsection\n");

// Saves x0-x7, x8 (where a large result goes), the slot's address and q0-q7.
asm(".pushsection .text\n"
    ".p2align 2\n"
    ".type veltrisk_web_engine_first_call, %function\n"
    "veltrisk_web_engine_first_call:\n"
    "  .cfi_startproc\n"
    "  stp x29, x30, [sp, #-224]!\n"
    "  .cfi_def_cfa_offset 224\n"
    "  .cfi_offset x29, -224\n"
    "  .cfi_offset x30, -216\n"
    "  mov x29, sp\n"
    "  stp x0, x1, [sp, #16]\n"
    "  stp x2, x3, [sp, #32]\n"
    "  stp x4, x5, [sp, #48]\n"
    "  stp x6, x7, [sp, #64]\n"
    "  stp x8, x16, [sp, #80]\n"
    "  stp q0, q1, [sp, #96]\n"
    "  stp q2, q3, [sp, #128]\n"
    "  stp q4, q5, [sp, #160]\n"
    "  stp q6, q7, [sp, #192]\n"
    "  bl veltrisk_web_engine_load_or_exit\n"
    "  ldp q6, q7, [sp, #192]\n"
    "  ldp q4, q5, [sp, #160]\n"
    "  ldp q2, q3, [sp, #128]\n"
    "  ldp q0, q1, [sp, #96]\n"
    "  ldp x8, x16, [sp, #80]\n"
    "  ldp x6, x7, [sp, #64]\n"
    "  ldp x4, x5, [sp, #48]\n"
    "  ldp x2, x3, [sp, #32]\n"
    "  ldp x0, x1, [sp, #16]\n"
    "  ldp x29, x30, [sp], #224\n"
    "  .cfi_def_cfa_offset 0\n"
    "  .cfi_restore x29\n"
    "  .cfi_restore x30\n"
    "  ldar x17, [x16]\n"
    "  br x17\n"
    "  .cfi_endproc\n"
    ".size veltrisk_web_engine_first_call, .-veltrisk_web_engine_first_call\n"
    ".popsection\n");

#endif

VELTRISK_WEB_ENGINE_ENTRIES(VELTRISK_WEB_ENGINE_STUB)
