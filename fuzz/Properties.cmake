# The property checks of the fuzz targets, shared by the libFuzzer targets
# (fuzz/CMakeLists.txt) and by the replay of the kept inputs in the core
# tests (tests/faults).
set(VEMRA_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(VEMRA_FUZZ_PROPERTY_SOURCES
    ${VEMRA_FUZZ_DIR}/ComputeProperty.cpp
    ${VEMRA_FUZZ_DIR}/FuzzWindow.cpp
    ${VEMRA_FUZZ_DIR}/MemoryFileSystem.cpp
    ${VEMRA_FUZZ_DIR}/NormalisationProperties.cpp
    ${VEMRA_FUZZ_DIR}/NumberProperty.cpp
    ${VEMRA_FUZZ_DIR}/PropertySupport.cpp
    ${VEMRA_FUZZ_DIR}/Reference.cpp
    ${VEMRA_FUZZ_DIR}/ReferenceEncoding.cpp
)
# The kept inputs, one folder per target.
set(VEMRA_FUZZ_CORPUS_DIR ${VEMRA_FUZZ_DIR}/corpus)
set(VEMRA_FUZZ_TARGETS number catalog sheet compute)
