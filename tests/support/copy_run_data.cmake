# The data directory for the program's own test runs (cmake -DSRC=<data>
# -DDST=<copy> -P): a fresh copy, without the player's files of earlier runs
# (settings, save slots, the xiangqi lab's record, their damaged copies).
file(REMOVE_RECURSE "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN "settings.json*" EXCLUDE PATTERN "*.bad" EXCLUDE
  PATTERN "*.bad.*" EXCLUDE PATTERN "orinvale_save.json*" EXCLUDE PATTERN "xiangqi_lab.json*" EXCLUDE)
