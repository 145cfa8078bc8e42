# In a Latin-1 locale, text reaches the terminal in Latin-1, frames in its
# line-drawing set, and what Latin-1 lacks is shown escaped; typed Latin-1
# reaches the query box.
start_in_charset ISO8859-1 latin.quolt.test
wait_for "caf"
expect_screen latin1-locale
T send-keys -t q -l "$(printf 'caf\303\251')"
wait_for "[caf$(printf '\303\251') "
