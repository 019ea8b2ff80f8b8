# The clicks and captures of every_monitor_test.sh on two RandR outputs of Xorg's dummy driver,
# placed with xrandr as a desktop's display settings place real screens.
MONITORS=outputs source "$(dirname "$0")/every_monitor_test.sh"
