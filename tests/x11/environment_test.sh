# The program in a poor environment: no display at all, or a display it may not open. Either
# gives one line on standard error that says what is missing, and exit code 1.
for display in "" ":4242"; do
    code=0
    err=$(env -u DISPLAY -u QT_QPA_PLATFORM ${display:+DISPLAY=$display} timeout 20 "$PRESSARK" \
        2>&1 >/dev/null) || code=$?
    [ "$code" = 1 ] || { echo "FAIL: exit code $code with DISPLAY='$display': $err" >&2; exit 1; }
    [ "$(printf '%s\n' "$err" | wc -l)" = 1 ] || { echo "FAIL: not one line: $err" >&2; exit 1; }
    printf '%s' "$err" | grep -q "DISPLAY" || { echo "FAIL: no hint at DISPLAY: $err" >&2; exit 1; }
done
echo "PASS environment"
