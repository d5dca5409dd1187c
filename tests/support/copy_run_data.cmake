# The data directory for the program's own test runs (cmake -DSRC=<data>
# -DDST=<copy> -P): a fresh copy, without any settings file of earlier runs.
file(REMOVE_RECURSE "${DST}")
file(COPY "${SRC}/" DESTINATION "${DST}" PATTERN "settings.json*" EXCLUDE PATTERN "*.bad" EXCLUDE)
