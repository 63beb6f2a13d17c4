# The Debian package (scripts/package.sh): the programs in /usr/bin, desktop entries, icons
# and the man page. The shared libraries the programs link are found by dpkg-shlibdeps; Qt's
# plugins are loaded at run time, so the packages holding them are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolbrix-moradel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kolbrix")
set(CPACK_PACKAGE_CONTACT "Kolbrix - Moradel <kolbrix-moradel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bookkeeping and invoicing for small Danish businesses")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Chart of accounts and posting journal, cash and bank vouchers with VAT, VAT return,\n\
customers and suppliers, offers, orders, invoices and credit notes, stock, printing and\n\
merging, letters, one set of books per company and year, backups and import.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ocr-b, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-writer, libreoffice-calc")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
