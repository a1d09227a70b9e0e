#!/usr/bin/env bash
# Keys: the turning keys and every other key leave the viewer running; Esc
# ends it within a second with status 0.
source "${E2E_LIB:-$(dirname "$0")/lib.sh}" "$@"
start_x
start_viewer

press a q Z 5 0 space Return Tab BackSpace F1 F12 Home End Insert Delete
wait_for_new_frame
viewer_running || fail "an ignored key ended the viewer"
ok "letters, digits, space, Enter, F1, Home, End, Insert are ignored"

press Left Right Up Down Prior Next shift+Left shift+Right shift+Up shift+Down shift+Prior shift+Next
wait_for_new_frame
viewer_running || fail "a turning key ended the viewer"
ok "arrow and page keys, with and without Shift, are taken"

start=$(now_ms)
press Escape
wait_viewer_exit 1
elapsed=$(($(now_ms) - start))
[ "$STATUS" -eq 0 ] || fail "Esc: exit status $STATUS"
ok "Esc ended the viewer with status 0 after $elapsed ms"
[ ! -s "$WORK/stdout" ] || fail "standard output: $(cat "$WORK/stdout")"
[ ! -s "$WORK/stderr" ] || fail "standard error: $(cat "$WORK/stderr")"
ok "nothing on standard output or standard error"
