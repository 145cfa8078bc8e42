# An alias of 22 wide emoji stops at the list box's border; a zero-width
# space is shown escaped, so the name does not pass for another.
start wide.quolt.test
wait_for 'files\u200B.example'
expect_screen wide-alias-in-its-box
