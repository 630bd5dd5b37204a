# The sound output's way out is watched in the client itself, run as a player
# runs it: the audio library reads its configuration once per process.
target_compile_definitions(test_app_gui PRIVATE TAVRI_CLIENT_PATH="$<TARGET_FILE:tavri_client>")
add_dependencies(test_app_gui tavri_client)
