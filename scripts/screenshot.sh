#!/usr/bin/env bash
# Takes the screenshots in docs/ in a virtual display.
#   scripts/screenshot.sh        docs/main-window.png: starts ledgerdesk on a fresh
#                                installation, presses "Start", picks an office program, goes
#                                from the company profile to the register and photographs the
#                                main window (needs xdotool, x11-apps).
#   scripts/screenshot.sh cash   docs/cash-journal.png: the cash journal's window test enters
#                                an expense of 125,00 and photographs the journal with its line.
#   scripts/screenshot.sh invoice
#                                docs/invoice-window.png: the invoice window's test types a
#                                customer invoice of two lines, saves it and photographs its lines.
#   scripts/screenshot.sh stock  docs/stock-window.png: the stock window's test creates an item
#                                from purchase price and markup and photographs the window.
#   scripts/screenshot.sh print  docs/print-settings.png: the print settings' test chooses a giro
#                                design and a title font and photographs the window reopened.
#   scripts/screenshot.sh overview  docs/account-overview.png: the account overview's test
#                                double-clicks the sales total and photographs its card.
# Needs the packages xvfb and imagemagick, and a built tree (scripts/setup.sh).
# scripts/walk.sh photographs every window in turn by the same kind of variable,
# KOLBRIX_SCREENSHOT_WALK, which the programs themselves understand.
set -euo pipefail
cd "$(dirname "$0")/.."

# A window test that photographs its window into the file named by its variable.
shoot() { # file variable test-program test-function
  local out="$PWD/docs/$1"
  xvfb-run -a -s "-screen 0 1400x1000x24" env QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 \
    "$2=$out" "./build/bin/$3" "$4" >/dev/null
  echo "$out"
}

case "${1:-}" in
  stock) shoot stock-window.png KOLBRIX_SCREENSHOT_STOCK stock_window_tests \
    derivesTheNetPriceAndPriceInclVatWhileTyping; exit 0 ;;
  overview) shoot account-overview.png KOLBRIX_SCREENSHOT_OVERVIEW account_overview_window_tests \
    doubleClickOnATotalShowsTheRowsBehindIt; exit 0 ;;
  cash) shoot cash-journal.png KOLBRIX_SCREENSHOT_CASH cash_journal_window_tests \
    entersAnExpenseOf125AgainstACostAccountAndPostsIt; exit 0 ;;
  print) shoot print-settings.png KOLBRIX_SCREENSHOT_PRINT print_settings_window_tests \
    storesDesignAndFontAndShowsThemAgain; exit 0 ;;
  invoice) shoot invoice-window.png KOLBRIX_SCREENSHOT_INVOICE invoice_window_tests \
    aCustomerInvoiceOfTwoLinesIsSavedAndListed; exit 0 ;;
esac

out="$PWD/docs/main-window.png"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
xvfb-run -a -s "-screen 0 1400x1000x24" bash -c '
  KOLBRIX_HOME="$1" ./build/bin/ledgerdesk >/dev/null 2>&1 &
  pid=$!
  sleep 3
  xdotool mousemove 355 72 click 1   # "Start" in the start window
  sleep 2
  xdotool mousemove 670 626 click 1  # "Microsoft Office - Word, Excel."
  sleep 1
  xdotool mousemove 1097 103 click 1 # "Kartotek/Menu" of the company profile of the first start
  sleep 1
  win=$(xdotool search --name "Kolbrix - Moradel\." | head -1)
  xwd -id "$win" -silent | convert xwd:- "$2"
  kill $pid
' _ "$home" "$out"
echo "$out"
