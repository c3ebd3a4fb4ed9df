# cmake -DFROM=folder -DTO=folder -P fresh_copy.cmake: TO becomes a copy of FROM.
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}")
