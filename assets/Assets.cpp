// The packaged files are compiled in as resources; this library holds only them.
