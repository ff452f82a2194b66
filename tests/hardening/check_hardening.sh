#!/usr/bin/env bash
# Checks a built program for the hardening the normal build asks for, from the file alone
# (binutils' readelf and objdump): position-independent, full RELRO with immediate binding, stack canaries,
# checked buffer functions, control-flow protection and stack-clash probes.
#   check_hardening.sh PROGRAM
set -uo pipefail
program=$1
failures=0
check() {  # check NAME CONDITION-RESULT
  if [[ $2 == yes ]]; then echo "ok   $1"; else echo "FAIL $1"; failures=$((failures + 1)); fi
}
has() { grep -Eq "$1" <<<"$2" && echo yes || echo no; }

header=$(readelf -hW "$program")
dynamic=$(readelf -dW "$program")
segments=$(readelf -lW "$program")
symbols=$(readelf --dyn-syms -W "$program")

check "position-independent executable" "$(has 'Type: +DYN' "$header")"
check "PIE flag" "$(has 'FLAGS_1.*PIE' "$dynamic")"
check "read-only relocations (GNU_RELRO)" "$(has 'GNU_RELRO' "$segments")"
check "immediate binding (BIND_NOW)" "$(has '(FLAGS.*BIND_NOW|FLAGS_1.*NOW)' "$dynamic")"
check "stack canaries (__stack_chk_fail)" "$(has '__stack_chk_fail' "$symbols")"
# Checked variants of the buffer functions, such as __memcpy_chk or __snprintf_chk.
checked=$(grep -oE ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" | grep -vc __stack_chk_fail)
check "checked buffer functions, _FORTIFY_SOURCE ($checked)" "$([[ $checked -gt 0 ]] && echo yes || echo no)"
# Control-flow protection: branch targets start with ENDBR64. The program-wide IBT/SHSTK note
# needs every object linked in to carry it, and the C library's start files of some
# distributions do not, so the code itself is looked at.
if [[ $(uname -m) == x86_64 ]]; then
  entry=$(objdump -d --no-show-raw-insn --disassemble=main "$program" | grep -A1 '<main>:' | tail -1)
  check "control-flow protection (ENDBR64 at main)" "$(has 'endbr64' "$entry")"
fi
# Options leave no mark in the code of their own; the compiler records them with the debug
# information of every unit it compiled.
producers=$(readelf --debug-dump=info "$program" 2>/dev/null | grep -a 'DW_AT_producer' | grep -a 'GNU C' || true)
if [[ -n $producers ]]; then
  ours=$(grep -av -e 'GNU AS' <<<"$producers")
  total=$(wc -l <<<"$ours")
  clash=$(grep -ac -- '-fstack-clash-protection' <<<"$ours")
  strong=$(grep -ac -- '-fstack-protector-strong' <<<"$ours")
  cf=$(grep -ac -- '-fcf-protection' <<<"$ours")
  check "stack-clash probes in every unit ($clash of $total)" "$([[ $clash == "$total" ]] && echo yes || echo no)"
  check "strong stack protector in every unit ($strong of $total)" "$([[ $strong == "$total" ]] && echo yes || echo no)"
  check "control-flow protection in every unit ($cf of $total)" "$([[ $cf == "$total" ]] && echo yes || echo no)"
else
  check "debug information to show the compile options" no
fi
exit $((failures > 0))
