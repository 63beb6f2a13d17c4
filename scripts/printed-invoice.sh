#!/usr/bin/env bash
# Makes docs/printed-invoice.png: page one of a sales invoice in the giro design, written by
# ledgerctl without a display, in a throw-away installation.
set -euo pipefail
cd "$(dirname "$0")/.."
ctl=build/bin/ledgerctl
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
$ctl --home "$home" init > /dev/null
$ctl --home "$home" accounts new --customer --name "Hansen ApS" --terms "14 dage netto" > /dev/null
db="$home/Dbase/Kolbrix/Pelorin.sqlite"
sqlite3 "$db" "INSERT INTO Firma (Firmanavn, Ved, SEnr, Adresse, Postnr, \"By\", Telefon, Email,
  Bankkonto, Fodnote) VALUES ('Moradel Kaffe ApS', 'Jens Hansen', 'DK12345678', 'Havnegade 1',
  '5000', 'Odense C', '66 12 34 56', 'info@moradel-kaffe.dk', 'Reg. 1234 Konto 5678901',
  'Ved betaling efter forfald tilskrives renter efter renteloven.');
  UPDATE Udskrift SET B10 = 87654321;"
$ctl --home "$home" invoice new --account 100001 --date 2026-03-15 --text "Tak for handlen" \
  --line "Kaffe, Etiopien Yirgacheffe 1 kg;4;189,00" --line "Kaffe, Colombia Huila 1 kg;2;165,00" \
  --line "Kaffefilter nr. 4;10;12,50" --line "Levering;1;49,00;;;0" --format DK > /dev/null
sqlite3 "$db" "UPDATE Kartotek SET \"Adresse-faktura\" = 'Vestergade 12',
  Postnummerfakturanew = '8000', \"By-faktura\" = 'Aarhus C' WHERE FakturaKopi = 1"
# ledgerctl never writes over a file; the picture is made anew and then replaces the old one.
$ctl --home "$home" print invoice 1 --design 6 --png "$home/printed-invoice.png"
mv "$home/printed-invoice.png" docs/printed-invoice.png
