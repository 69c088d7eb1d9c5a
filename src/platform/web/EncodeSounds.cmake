# Encodes every FROM/*.wav as TO/ogg/*.ogg, then touches TO/encoded.stamp.
# Quality 3 keeps the synthesised cues as they sound, at a sixth of the size.
file(REMOVE_RECURSE ${TO}/ogg)
file(MAKE_DIRECTORY ${TO}/ogg)
file(GLOB waves ${FROM}/*.wav)
foreach(wave ${waves})
  get_filename_component(cue ${wave} NAME_WE)
  execute_process(COMMAND oggenc -Q -q 3 -o ${TO}/ogg/${cue}.ogg ${wave} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "oggenc could not encode ${wave}")
  endif()
endforeach()
file(TOUCH ${TO}/encoded.stamp)
