# F1 shows the lookup dialog's help topic in a window that fits the
# terminal; the Page keys and End scroll it; Esc gives the dialog back.
start
wait_for "Name or Address"
T send-keys -t q F1
wait_for "Quolt: looking up a name or an address"
expect_screen help-lookup
T send-keys -t q NPage NPage
wait_for "In the terminal"
refute_on_screen "Quolt asks this computer's name service" "the topic did not scroll"
T send-keys -t q End
wait_for "folder (/usr/share/quolt/quolt.HLP"
expect_screen help-lookup-end
T send-keys -t q Escape
wait_for ! "Quolt: looking up a name or an address"
wait_for "Name or Address"
T send-keys -t q Escape
wait_for "EXIT=0"
