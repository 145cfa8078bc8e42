# A new name typed over the selected query, then Enter: several A records.
start_with_files
T send-keys -t q "many.quolt.test" Enter
wait_for "10.30.0.4"
expect_screen several-addresses
