# Generated assets land in the build tree; only sources are committed.
set(JETPURR_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
add_custom_target(jetpurr_assets)
