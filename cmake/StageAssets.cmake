# cmake -DSOURCE=DIR -DDEST=DIR -P StageAssets.cmake
# Copies the game's files to DEST and lists them in DEST/manifest.txt, one
# relative path a line in name order: the game reads that list instead of
# listing folders (a phone's package cannot be listed).
file(REMOVE_RECURSE "${DEST}")
file(MAKE_DIRECTORY "${DEST}")
file(COPY "${SOURCE}/" DESTINATION "${DEST}")
file(GLOB_RECURSE files RELATIVE "${DEST}" LIST_DIRECTORIES false "${DEST}/*")
list(REMOVE_ITEM files manifest.txt)
list(SORT files)
string(JOIN "\n" text ${files})
file(WRITE "${DEST}/manifest.txt" "${text}\n")
