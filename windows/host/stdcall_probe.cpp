// StdcallProbe (see stdcall_probe.h), written out in 32-bit x86 assembly so that no compiler
// code stands between the pushes, the call and the measurement. The probe itself has the C
// convention:
//
//   [ebp+8] entry, [ebp+12] words, [ebp+16] count, [ebp+20] stackDrift
//
// The arguments are pushed so that they end on a 16-byte boundary, as a compiler's caller would
// leave them. ebx, esi and edi are kept, as every callee must.
#include "stdcall_probe.h"

asm(R"(
    .intel_syntax noprefix
    .text
    .globl _StdcallProbe
    .def _StdcallProbe; .scl 2; .type 32; .endef
_StdcallProbe:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    mov esi, [ebp+12]
    mov ecx, [ebp+16]
    lea eax, [ecx*4]
    mov edi, esp
    sub edi, eax
    and edi, -16
    add edi, eax
    mov esp, edi
1:
    test ecx, ecx
    jz 2f
    dec ecx
    push dword ptr [esi+ecx*4]
    jmp 1b
2:
    call dword ptr [ebp+8]
    mov ecx, esp
    sub ecx, edi
    mov edx, [ebp+20]
    mov [edx], ecx
    lea esp, [ebp-12]
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret
    .att_syntax prefix
)");
